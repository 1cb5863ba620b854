#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/MpiTransport.h"

namespace ringside {

// The job an MPI launcher (mpirun, or a cluster scheduler's srun) started this process in,
// or this process alone without a launcher. Every call comes from one thread.
class MpiJob {
 public:
  // Joins the launcher's job when there is one.
  MpiJob();
  ~MpiJob();
  MpiJob(const MpiJob&) = delete;
  MpiJob& operator=(const MpiJob&) = delete;

  int rank() const { return rank_; }
  int size() const { return size_; }
  // The host a rank runs on (every rank's on rank 0, its own elsewhere).
  const std::string& host(int rank) const;
  // "rank 2 of 3 (on node7)".
  std::string Name(int rank) const;

  // Starts sending to rank 0 unless the last post is still on its way (then drops it).
  void Post(std::vector<std::uint8_t> bytes);
  // Sends to rank 0 and returns once it is delivered to the transport.
  void Send(std::vector<std::uint8_t> bytes);

  using Message = MpiMessage;
  // On rank 0: a message another rank sent, if one is waiting.
  std::optional<Message> Receive();

  // Rank 0's value, on every rank; the others wait for it.
  int Broadcast(int value);
  // Every rank's value on rank 0 (in rank order), this rank's own elsewhere; every rank
  // calls it.
  std::vector<int> Gather(int value);

  // The words of every rank on this rank's node (its own among them), on each of them;
  // every rank calls it.
  std::vector<std::vector<std::uint64_t>> GatherOnNode(const std::vector<std::uint64_t>& words);

  // Ends every process of the job with that exit code.
  [[noreturn]] void Abort(int code);

  // True when an MPI launcher started this process.
  static bool Launched();

 private:
  int rank_ = 0;
  int size_ = 1;
  std::vector<std::string> hosts_;
  std::unique_ptr<MpiTransport> transport_;  // when joined
};

}  // namespace ringside
