#include "sim/MpiJob.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "sim/MpiTransport.h"

namespace ringside {
namespace {

// Set by mpirun (Open MPI), by PMIx launchers (srun --mpi=pmix, prterun) and by PMI ones
// (MPICH's and Intel's mpiexec, srun --mpi=pmi2). Without one, joining would start a
// one-process job of its own, which takes a while and serves nothing.
bool LauncherPresent() {
  // A variable that is set but empty counts as absent.
  for (const char* name : {"OMPI_COMM_WORLD_SIZE", "PMIX_RANK", "PMI_RANK", "PMI_SIZE"})
    if (const char* value = std::getenv(name); value && *value) return true;
  return false;
}

std::string LocalHost() {
  char name[256] = {};
  // The zeroed array and the spare last byte keep the name terminated even if it is cut short.
  if (gethostname(name, sizeof name - 1) != 0) return "?";
  return name;
}

}  // namespace

bool MpiJob::Launched() { return LauncherPresent(); }

MpiJob::MpiJob() {
  hosts_ = {LocalHost()};
  if (!Launched()) return;
  transport_ = MpiTransport::Join();
  rank_ = transport_->rank();
  size_ = transport_->size();
  // Every rank's host on rank 0, for messages that name a rank.
  hosts_ = transport_->Hosts();
}

MpiJob::~MpiJob() = default;

void MpiJob::Post(std::vector<std::uint8_t> bytes) {
  if (transport_ && rank_ != 0) transport_->Post(std::move(bytes));
}

void MpiJob::Send(std::vector<std::uint8_t> bytes) {
  if (transport_ && rank_ != 0) transport_->Send(std::move(bytes));
}

std::optional<MpiJob::Message> MpiJob::Receive() {
  if (!transport_ || rank_ != 0) return std::nullopt;
  return transport_->Receive();
}

int MpiJob::Broadcast(int value) { return transport_ ? transport_->Broadcast(value) : value; }

std::vector<int> MpiJob::Gather(int value) {
  return transport_ ? transport_->Gather(value) : std::vector<int>{value};
}

std::vector<std::vector<std::uint64_t>> MpiJob::GatherOnNode(
    const std::vector<std::uint64_t>& words) {
  return transport_ ? transport_->GatherOnNode(words)
                    : std::vector<std::vector<std::uint64_t>>{words};
}

void MpiJob::Abort(int code) {
  std::fflush(stdout);
  std::fflush(stderr);
  if (transport_) transport_->Abort(code);
  std::_Exit(code);
}

const std::string& MpiJob::host(int rank) const {
  const auto i = static_cast<std::size_t>(rank);
  // A negative rank becomes a huge unsigned index, so it falls back to entry 0 like one past the
  // end. That entry exists because both constructors fill the list.
  return hosts_[i < hosts_.size() ? i : 0];
}

std::string MpiJob::Name(int rank) const {
  return "rank " + std::to_string(rank) + " of " + std::to_string(size_) + " (on " + host(rank) +
         ")";
}

}  // namespace ringside
