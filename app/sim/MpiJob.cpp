/*
 * Carries byte messages from the other ranks to rank 0 and one integer from rank 0 back to them,
 * or does nothing when the process runs alone. Whether `transport_` exists decides which: the
 * constructor creates it once MPI has started, and each messaging call tests it first. Senders use
 * Post for messages that may be lost and Send for those that must go out, while rank 0 polls with
 * Receive. The second half of the conditional gives the same interface without MPI.
 */
#include "sim/MpiJob.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#ifdef RINGSIDE_HAVE_MPI
#include <mpi.h>
#endif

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

void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

std::string LocalHost() {
  char name[256] = {};
  // The zeroed array and the spare last byte keep the name terminated even if it is cut short.
  if (gethostname(name, sizeof name - 1) != 0) return "?";
  return name;
}

}  // namespace

#ifdef RINGSIDE_HAVE_MPI

namespace {

constexpr int kTag = 7;

// Turns an MPI error code into an exception that names the step that failed. It relies on the
// constructor having set MPI_ERRORS_RETURN, since MPI's default handler ends the job before a code
// comes back.
void Check(int rc, const char* what) {
  if (rc == MPI_SUCCESS) return;
  char text[MPI_MAX_ERROR_STRING] = {};
  int length = 0;
  MPI_Error_string(rc, text, &length);
  throw std::runtime_error(std::string(what) + ": " + std::string(text, length));
}

// MPI_Test resets a finished request to MPI_REQUEST_NULL, so afterwards the caller's handle reads
// as idle.
void Wait(MPI_Request& request, const char* what) {
  for (;;) {
    int done = 0;
    Check(MPI_Test(&request, &done, MPI_STATUS_IGNORE), what);
    if (done) return;
    Pause();
  }
}

}  // namespace

// MPI reads a buffer until its request completes, so `posting` must not be changed or freed while
// `post` is active. Send has its own buffer and therefore never touches a post's bytes.
struct MpiJob::Transport {
  std::vector<std::uint8_t> posting;
  MPI_Request post = MPI_REQUEST_NULL;
  std::vector<std::uint8_t> sending;
};

bool MpiJob::Launched() { return LauncherPresent(); }

MpiJob::MpiJob() {
  hosts_ = {LocalHost()};
  // Alone, the defaults stand: rank 0 of 1, no transport, and this host as the only entry.
  if (!Launched()) return;
  int provided = 0;
  // Only the thread that made the job calls MPI; the sessions' threads never do.
  if (MPI_Init_thread(nullptr, nullptr, MPI_THREAD_FUNNELED, &provided) != MPI_SUCCESS)
    throw std::runtime_error("cannot join the MPI job");
  transport_ = std::make_unique<Transport>();
  MPI_Comm_set_errhandler(MPI_COMM_WORLD, MPI_ERRORS_RETURN);
  MPI_Comm_rank(MPI_COMM_WORLD, &rank_);
  MPI_Comm_size(MPI_COMM_WORLD, &size_);
  // Every rank's host on rank 0, for messages that name a rank.
  std::vector<char> mine(MPI_MAX_PROCESSOR_NAME, '\0');
  int length = 0;
  MPI_Get_processor_name(mine.data(), &length);
  // Only the root's receive buffer is used, so the other ranks leave theirs empty. Each rank fills
  // one fixed-size slot: with slots of 256 characters, rank 2's name starts at 512.
  std::vector<char> all(rank_ == 0 ? mine.size() * static_cast<std::size_t>(size_) : 0);
  Check(MPI_Gather(mine.data(), MPI_MAX_PROCESSOR_NAME, MPI_CHAR, all.data(),
                   MPI_MAX_PROCESSOR_NAME, MPI_CHAR, 0, MPI_COMM_WORLD),
        "gathering the ranks' hosts");
  // Off rank 0 each entry holds this process's own host, so `host` has an answer there for any
  // rank.
  hosts_.assign(static_cast<std::size_t>(size_), std::string(mine.data()));
  if (rank_ == 0)
    for (int r = 0; r < size_; ++r)
      hosts_[static_cast<std::size_t>(r)] =
          std::string(all.data() + static_cast<std::size_t>(r) * MPI_MAX_PROCESSOR_NAME);
}

MpiJob::~MpiJob() {
  if (!transport_) return;
  // The last post must complete before MPI shuts down and before its buffer is freed with the
  // transport.
  if (transport_->post != MPI_REQUEST_NULL) MPI_Wait(&transport_->post, MPI_STATUS_IGNORE);
  MPI_Finalize();
}

void MpiJob::Post(std::vector<std::uint8_t> bytes) {
  if (!transport_ || rank_ == 0) return;
  Transport& t = *transport_;
  if (t.post != MPI_REQUEST_NULL) {
    int done = 0;
    Check(MPI_Test(&t.post, &done, MPI_STATUS_IGNORE), "sending to rank 0");
    // The new bytes are discarded here and the caller is not told, so a post must be something the
    // receiver can do without.
    if (!done) return;
  }
  t.posting = std::move(bytes);
  Check(MPI_Isend(t.posting.data(), static_cast<int>(t.posting.size()), MPI_BYTE, 0, kTag,
                  MPI_COMM_WORLD, &t.post),
        "sending to rank 0");
}

void MpiJob::Send(std::vector<std::uint8_t> bytes) {
  if (!transport_ || rank_ == 0) return;
  Transport& t = *transport_;
  // An earlier post is finished first, so no post is still active when Send returns.
  if (t.post != MPI_REQUEST_NULL) Wait(t.post, "sending to rank 0");
  t.sending = std::move(bytes);
  MPI_Request request = MPI_REQUEST_NULL;
  Check(MPI_Isend(t.sending.data(), static_cast<int>(t.sending.size()), MPI_BYTE, 0, kTag,
                  MPI_COMM_WORLD, &request),
        "sending to rank 0");
  Wait(request, "sending to rank 0");
}

std::optional<MpiJob::Message> MpiJob::Receive() {
  if (!transport_ || rank_ != 0) return std::nullopt;
  int waiting = 0;
  MPI_Status status;
  // The probe does not block, and its status gives the sender and the size needed before the
  // buffer can be allocated.
  Check(MPI_Iprobe(MPI_ANY_SOURCE, kTag, MPI_COMM_WORLD, &waiting, &status), "receiving");
  if (!waiting) return std::nullopt;
  int count = 0;
  Check(MPI_Get_count(&status, MPI_BYTE, &count), "receiving");
  Message message;
  message.source = status.MPI_SOURCE;
  message.bytes.resize(static_cast<std::size_t>(count));
  // Receiving from the probed source and tag takes the very message that was measured, as one
  // thread does all the receiving.
  Check(MPI_Recv(message.bytes.data(), count, MPI_BYTE, status.MPI_SOURCE, kTag, MPI_COMM_WORLD,
                 MPI_STATUS_IGNORE),
        "receiving");
  return message;
}

int MpiJob::Broadcast(int value) {
  if (!transport_) return value;
  MPI_Request request = MPI_REQUEST_NULL;
  // A collective call: every rank has to make it, and in the same order relative to other
  // collectives, or the waiting ranks never finish.
  Check(MPI_Ibcast(&value, 1, MPI_INT, 0, MPI_COMM_WORLD, &request), "waiting for rank 0");
  Wait(request, "waiting for rank 0");
  return value;
}

void MpiJob::Abort(int code) {
  // `_Exit` runs no destructors and need not flush streams, so buffered output is written out
  // first.
  std::fflush(stdout);
  std::fflush(stderr);
  if (transport_) MPI_Abort(MPI_COMM_WORLD, code);
  std::_Exit(code);
}

#else  // a build without MPI: always this process alone

// The `unique_ptr` member needs a complete type to destroy, even though none is ever created here.
struct MpiJob::Transport {};

bool MpiJob::Launched() { return false; }

MpiJob::MpiJob() {
  hosts_ = {LocalHost()};
  // Each rank would play the whole run alone and print it: refuse rather than waste a cluster.
  if (LauncherPresent())
    throw std::runtime_error(
        "started by an MPI launcher, but this build has no MPI (install libopenmpi-dev and "
        "build again)");
}

MpiJob::~MpiJob() = default;
void MpiJob::Post(std::vector<std::uint8_t>) {}
void MpiJob::Send(std::vector<std::uint8_t>) {}
std::optional<MpiJob::Message> MpiJob::Receive() { return std::nullopt; }
int MpiJob::Broadcast(int value) { return value; }

void MpiJob::Abort(int code) {
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(code);
}

#endif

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
