/*
 * Joins this process to an MPI job and carries messages and small values between its ranks. Byte
 * messages go to rank 0, which takes them one at a time with Receive; Post may drop a message,
 * while Send waits until its own is done. Hosts, Broadcast, Gather and GatherOnNode are
 * collective, so the ranks have to call them in the same order or they wait for each other. Sends
 * and broadcasts wait by testing and sleeping; the gathers block inside the library.
 */
#include "sim/mpi/MpiWorld.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace ringside {
namespace {

// Senders and Receive have to agree on this tag: a message under another one would not be seen by
// the probe.
constexpr int kTag = 7;

void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

void Check(int rc, const char* what) {
  if (rc == MPI_SUCCESS) return;
  char text[MPI_MAX_ERROR_STRING] = {};
  int length = 0;
  MPI_Error_string(rc, text, &length);
  throw std::runtime_error(std::string(what) + ": " + std::string(text, length));
}

// A completed test also resets the request to MPI_REQUEST_NULL, which is how post_ later reads as
// free.
void Wait(MPI_Request& request, const char* what) {
  for (;;) {
    int done = 0;
    Check(MPI_Test(&request, &done, MPI_STATUS_IGNORE), what);
    if (done) return;
    Pause();
  }
}

}  // namespace

MpiWorld::MpiWorld() {
  int provided = 0;
  if (MPI_Init_thread(nullptr, nullptr, MPI_THREAD_FUNNELED, &provided) != MPI_SUCCESS)
    throw std::runtime_error("cannot join the MPI job");
  // By default MPI ends the whole job on an error. Returning codes instead lets Check turn them
  // into exceptions, so this comes before any call that is checked.
  MPI_Comm_set_errhandler(MPI_COMM_WORLD, MPI_ERRORS_RETURN);
  MPI_Comm_rank(MPI_COMM_WORLD, &rank_);
  MPI_Comm_size(MPI_COMM_WORLD, &size_);
}

MpiWorld::~MpiWorld() {
  // A send still under way reads posting_, and it has to complete before MPI is finalized.
  if (post_ != MPI_REQUEST_NULL) MPI_Wait(&post_, MPI_STATUS_IGNORE);
  MPI_Finalize();
}

std::vector<std::string> MpiWorld::Hosts() {
  std::vector<char> mine(MPI_MAX_PROCESSOR_NAME, '\0');
  int length = 0;
  MPI_Get_processor_name(mine.data(), &length);
  // Only rank 0 receives, one slot of fixed size per rank; the zero fill ends each name within its
  // slot.
  std::vector<char> all(rank_ == 0 ? mine.size() * static_cast<std::size_t>(size_) : 0);
  Check(MPI_Gather(mine.data(), MPI_MAX_PROCESSOR_NAME, MPI_CHAR, all.data(),
                   MPI_MAX_PROCESSOR_NAME, MPI_CHAR, 0, MPI_COMM_WORLD),
        "gathering the ranks' hosts");
  // On ranks other than 0 every entry stays this rank's own host.
  std::vector<std::string> hosts(static_cast<std::size_t>(size_), std::string(mine.data()));
  if (rank_ == 0)
    for (int r = 0; r < size_; ++r)
      hosts[static_cast<std::size_t>(r)] =
          std::string(all.data() + static_cast<std::size_t>(r) * MPI_MAX_PROCESSOR_NAME);
  return hosts;
}

// Drops the new bytes, without telling the caller, while the previous post is still under way. It
// suits news that a later message replaces, not results that must arrive.
void MpiWorld::Post(std::vector<std::uint8_t> bytes) {
  if (post_ != MPI_REQUEST_NULL) {
    int done = 0;
    Check(MPI_Test(&post_, &done, MPI_STATUS_IGNORE), "sending to rank 0");
    if (!done) return;
  }
  // MPI reads the buffer until the send completes, so it may be replaced only after the test
  // above.
  posting_ = std::move(bytes);
  Check(MPI_Isend(posting_.data(), static_cast<int>(posting_.size()), MPI_BYTE, 0, kTag,
                  MPI_COMM_WORLD, &post_),
        "sending to rank 0");
}

// Completes a pending post first, so no send of this rank is left under way on return. The bytes
// sit in a member so that they outlive the call if waiting throws.
void MpiWorld::Send(std::vector<std::uint8_t> bytes) {
  if (post_ != MPI_REQUEST_NULL) Wait(post_, "sending to rank 0");
  sending_ = std::move(bytes);
  MPI_Request request = MPI_REQUEST_NULL;
  Check(MPI_Isend(sending_.data(), static_cast<int>(sending_.size()), MPI_BYTE, 0, kTag,
                  MPI_COMM_WORLD, &request),
        "sending to rank 0");
  Wait(request, "sending to rank 0");
}

// Never waits for a message. The probe gives the size before the buffer is made, and receiving
// from the probed source under the same tag takes that very message.
std::optional<MpiMessage> MpiWorld::Receive() {
  int waiting = 0;
  MPI_Status status;
  Check(MPI_Iprobe(MPI_ANY_SOURCE, kTag, MPI_COMM_WORLD, &waiting, &status), "receiving");
  if (!waiting) return std::nullopt;
  int count = 0;
  Check(MPI_Get_count(&status, MPI_BYTE, &count), "receiving");
  MpiMessage message;
  message.source = status.MPI_SOURCE;
  message.bytes.resize(static_cast<std::size_t>(count));
  Check(MPI_Recv(message.bytes.data(), count, MPI_BYTE, status.MPI_SOURCE, kTag, MPI_COMM_WORLD,
                 MPI_STATUS_IGNORE),
        "receiving");
  return message;
}

// Only rank 0's value counts; on the other ranks it is overwritten before the return.
int MpiWorld::Broadcast(int value) {
  MPI_Request request = MPI_REQUEST_NULL;
  Check(MPI_Ibcast(&value, 1, MPI_INT, 0, MPI_COMM_WORLD, &request), "waiting for rank 0");
  Wait(request, "waiting for rank 0");
  return value;
}

// Rank 0 gets one value per rank, in rank order; the others get a vector holding just their own.
std::vector<int> MpiWorld::Gather(int value) {
  std::vector<int> all(rank_ == 0 ? static_cast<std::size_t>(size_) : 1, value);
  Check(MPI_Gather(&value, 1, MPI_INT, all.data(), 1, MPI_INT, 0, MPI_COMM_WORLD),
        "gathering from the ranks");
  return all;
}

// Each rank of the node has to pass the same number of words. With 3 ranks and 2 words each, the
// flat buffer holds 6, and rank 1's part is indices 2 and 3.
std::vector<std::vector<std::uint64_t>> MpiWorld::GatherOnNode(
    const std::vector<std::uint64_t>& words) {
  MPI_Comm node = MPI_COMM_NULL;
  // Using the world rank as the key keeps the node's ranks in world order.
  Check(MPI_Comm_split_type(MPI_COMM_WORLD, MPI_COMM_TYPE_SHARED, rank_, MPI_INFO_NULL, &node),
        "finding the ranks of this node");
  int ranks = 1;
  MPI_Comm_size(node, &ranks);
  const int count = static_cast<int>(words.size());
  std::vector<std::uint64_t> all(words.size() * static_cast<std::size_t>(ranks));
  const int rc =
      MPI_Allgather(words.data(), count, MPI_UINT64_T, all.data(), count, MPI_UINT64_T, node);
  // Freed before the check, so that a failed gather does not leak the communicator.
  MPI_Comm_free(&node);
  Check(rc, "gathering from the ranks of this node");
  std::vector<std::vector<std::uint64_t>> out;
  for (int r = 0; r < ranks; ++r)
    out.emplace_back(all.begin() + static_cast<std::ptrdiff_t>(r) * count,
                     all.begin() + static_cast<std::ptrdiff_t>(r + 1) * count);
  return out;
}

void MpiWorld::Abort(int code) { MPI_Abort(MPI_COMM_WORLD, code); }

}  // namespace ringside

// Opened as the module "mpi", this is how a launched process joins its job.
namespace {
// The initializer runs as the module loads and hands over a factory; MPI is joined only when that
// factory is called.
[[maybe_unused]] const bool ringside_mpi_world = ::ringside::MpiTransport::Provide([] {
  return std::unique_ptr<::ringside::MpiTransport>(std::make_unique<::ringside::MpiWorld>());
});
}  // namespace
