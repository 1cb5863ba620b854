#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ringside {

// The job an MPI launcher (mpirun, or a cluster scheduler's srun) started this process in,
// or this process alone: without a launcher, or in a build without MPI. Every call comes
// from one thread. Waits poll and sleep instead of spinning, so a rank that waits leaves
// its cores to the ranks that still play.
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

  struct Message {
    int source = 0;
    std::vector<std::uint8_t> bytes;
  };
  // On rank 0: a message another rank sent, if one is waiting.
  std::optional<Message> Receive();

  // Rank 0's value, on every rank; the others wait for it.
  int Broadcast(int value);

  // Ends every process of the job with that exit code.
  [[noreturn]] void Abort(int code);

  // True when an MPI launcher started this process (and the build has MPI).
  static bool Launched();

 private:
  struct Transport;  // the MPI state, when joined

  int rank_ = 0;
  int size_ = 1;
  std::vector<std::string> hosts_;
  std::unique_ptr<Transport> transport_;
};

}  // namespace ringside
