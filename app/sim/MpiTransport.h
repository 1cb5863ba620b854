#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ringside {

// A message one rank sent to rank 0.
struct MpiMessage {
  int source = 0;
  std::vector<std::uint8_t> bytes;
};

// What MpiJob asks of MPI, provided by the module "mpi" (MpiWorld), so that only a process
// an MPI launcher started loads the MPI library. The calls are MpiJob's own.
class MpiTransport {
 public:
  using Factory = std::unique_ptr<MpiTransport> (*)();  // joins the job; throws

  virtual ~MpiTransport() = default;  // leaves the job
  virtual int rank() const = 0;
  virtual int size() const = 0;
  // Every rank's host on rank 0, this rank's own (size() times) elsewhere.
  virtual std::vector<std::string> Hosts() = 0;
  virtual void Post(std::vector<std::uint8_t> bytes) = 0;
  virtual void Send(std::vector<std::uint8_t> bytes) = 0;
  virtual std::optional<MpiMessage> Receive() = 0;
  virtual int Broadcast(int value) = 0;
  // Every rank's value on rank 0 (in rank order), this rank's own elsewhere.
  virtual std::vector<int> Gather(int value) = 0;
  // The words of every rank on this rank's node (its own among them), on each of them.
  virtual std::vector<std::vector<std::uint64_t>> GatherOnNode(
      const std::vector<std::uint64_t>& words) = 0;
  virtual void Abort(int code) = 0;

  static bool Provide(Factory factory);
  // Joins the launcher's job, the module opened first; throws std::runtime_error when the
  // module cannot be had or the job cannot be joined.
  static std::unique_ptr<MpiTransport> Join();
};

}  // namespace ringside
