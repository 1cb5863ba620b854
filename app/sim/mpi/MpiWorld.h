#pragma once

#include <mpi.h>

#include "sim/MpiTransport.h"

namespace ringside {

// The MPI library's world of ranks: joined on creation (only the thread that joins calls
// MPI; the sessions' threads never do), left on destruction. Waits poll and sleep instead
// of spinning, so a rank that waits leaves its cores to the ranks that still play.
class MpiWorld : public MpiTransport {
 public:
  MpiWorld();  // throws std::runtime_error when the job cannot be joined
  ~MpiWorld() override;
  MpiWorld(const MpiWorld&) = delete;
  MpiWorld& operator=(const MpiWorld&) = delete;

  int rank() const override { return rank_; }
  int size() const override { return size_; }
  std::vector<std::string> Hosts() override;
  void Post(std::vector<std::uint8_t> bytes) override;
  void Send(std::vector<std::uint8_t> bytes) override;
  std::optional<MpiMessage> Receive() override;
  int Broadcast(int value) override;
  std::vector<int> Gather(int value) override;
  std::vector<std::vector<std::uint64_t>> GatherOnNode(
      const std::vector<std::uint64_t>& words) override;
  void Abort(int code) override;

 private:
  int rank_ = 0;
  int size_ = 1;
  std::vector<std::uint8_t> posting_;
  MPI_Request post_ = MPI_REQUEST_NULL;
  std::vector<std::uint8_t> sending_;
};

}  // namespace ringside
