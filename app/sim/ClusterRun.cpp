/*
 * Splits a run's session indices into one contiguous range per rank, plays each range with
 * EconomySimulator and brings the totals together on rank 0. Ranks other than 0 go through
 * RunPart, which posts CBOR progress words from the simulator's progress callback and ends by
 * sending one "part" message. Rank 0 goes through Gather, which plays its own range and reads
 * those messages from the same callback, then keeps polling until each part is in. A closing
 * broadcast holds the ranks together between runs.
 */
#include "sim/ClusterRun.h"

#include <fmt/format.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace ringside {

namespace {

using Clock = std::chrono::steady_clock;

// Must stay well below Options::silenceSeconds, or a healthy rank would be taken for dead.
constexpr auto kPostEvery = std::chrono::milliseconds(500);  // a rank's word to rank 0
constexpr auto kPollEvery = std::chrono::milliseconds(50);   // rank 0, once its part is done

// User plus system time of the whole process, worker threads included. Callers take the difference
// of two readings.
double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The threads that played sessions (a rank may have none to play).
int Threads(int jobs, std::int64_t sessions) {
  // `sessions` must not be negative, or the clamp's bounds would be reversed. 8 jobs for 3
  // sessions count as 3.
  return static_cast<int>(std::clamp<std::int64_t>(jobs, 0, sessions));
}

std::vector<std::uint8_t> Encode(const nlohmann::json& message) {
  return nlohmann::json::to_cbor(message);
}

}  // namespace

ClusterRun::ClusterRun(MpiJob& job, Options options) : job_(job), options_(options) {}

// Each range ends where the next begins, so no index is lost or played twice. For 10 sessions on 4
// ranks the firsts are 0, 2, 5 and 7 and the sizes 2, 3, 2 and 3.
std::pair<std::int64_t, std::int64_t> ClusterRun::Share(std::int64_t count, int rank, int size) {
  const std::int64_t first = count * rank / size;
  return {first, count * (rank + 1) / size - first};
}

ClusterRun::Result ClusterRun::Run(
    const EconomySimulator& simulator, std::int64_t count, std::uint64_t seed, int jobs,
    const std::function<void(std::int64_t, std::int64_t)>& progress) {
  // A lone process needs no messages and hands the caller's progress straight to the simulator.
  if (job_.size() == 1) {
    const double cpu = CpuSeconds();
    Result result;
    result.totals = simulator.Run(count, seed, jobs, progress);
    result.threads = Threads(jobs, count);
    result.cpuSeconds = CpuSeconds() - cpu;
    return result;
  }
  Result result = job_.rank() == 0 ? Gather(simulator, count, seed, jobs, progress)
                                   : RunPart(simulator, count, seed, jobs);
  // Every rank waits here for the whole run, so the next run's words never meet this one's.
  job_.Broadcast(0);
  return result;
}

ClusterRun::Result ClusterRun::RunPart(const EconomySimulator& simulator, std::int64_t count,
                                       std::uint64_t seed, int jobs) {
  const auto [first, mine] = Share(count, job_.rank(), job_.size());
  const double cpu = CpuSeconds();
  // Starts at now, so the first word goes out after one full interval.
  auto posted = Clock::now();
  Result result;
  result.totals = simulator.Run(
      mine, seed, jobs,
      [&](std::int64_t done, std::int64_t) {
        // The simulator calls this at least every 200 ms or so even when no session has finished,
        // so long sessions do not look like silence.
        if (job_.rank() == options_.killRank && done >= 1) std::raise(SIGKILL);
        // Progress, and the sign of life rank 0 waits for.
        if (Clock::now() - posted < kPostEvery) return;
        posted = Clock::now();
        job_.Post(Encode({{"done", done}}));
      },
      first);
  result.threads = Threads(jobs, mine);
  result.cpuSeconds = CpuSeconds() - cpu;
  // Sent once, after all playing; its "part" key is how rank 0 tells it from a progress word.
  job_.Send(Encode({{"part", result.totals.Raw()},
                    {"threads", result.threads},
                    {"cpuSeconds", result.cpuSeconds}}));
  return result;
}

ClusterRun::Result ClusterRun::Gather(
    const EconomySimulator& simulator, std::int64_t count, std::uint64_t seed, int jobs,
    const std::function<void(std::int64_t, std::int64_t)>& progress) {
  const auto size = static_cast<std::size_t>(job_.size());
  // The other ranks' parts, merged as they come (in any order: the merge is exact), so rank
  // 0 holds one part however many ranks there are.
  Result others;
  std::vector<bool> reported(size, false);
  std::size_t waiting = size - 1;
  std::vector<std::int64_t> done(size, 0);
  // Starting from now gives a rank that never speaks the full silence limit.
  std::vector<Clock::time_point> heard(size, Clock::now());
  std::int64_t shown = -1;
  // What the other ranks said since the last look; the whole run's progress.
  const auto poll = [&] {
    // Takes everything that has arrived before judging silence, so a word already waiting counts.
    while (std::optional<MpiJob::Message> message = job_.Receive()) {
      const auto r = static_cast<std::size_t>(message->source);
      heard[r] = Clock::now();
      try {
        const nlohmann::json said = nlohmann::json::from_cbor(message->bytes);
        if (said.contains("part")) {
          // Merging a part twice would count its sessions twice. The throw lands in the catch
          // below and ends the run.
          if (reported[r]) throw std::runtime_error("a second part");
          others.totals.Merge(SimulationTotals::FromRaw(said.at("part")));
          others.threads += said.at("threads").get<int>();
          others.cpuSeconds += said.at("cpuSeconds").get<double>();
          // The last progress word may lag behind, so the full share is entered here.
          done[r] = Share(count, message->source, job_.size()).second;
          reported[r] = true;
          --waiting;
        } else {
          done[r] = said.at("done").get<std::int64_t>();
        }
      } catch (const std::exception& e) {
        Fail(fmt::format("{} sent what cannot be read: {}", job_.Name(message->source), e.what()));
      }
    }
    // Rank 0 is skipped, and so are ranks that have reported: they wait in the broadcast and post
    // nothing more.
    for (std::size_t r = 1; r < size; ++r)
      if (!reported[r] && Since(heard[r]) > options_.silenceSeconds)
        Fail(
            fmt::format("{} has not been heard from for {:.0f} s: it died or hangs, so the run is "
                        "incomplete",
                        job_.Name(static_cast<int>(r)), Since(heard[r])));
    std::int64_t all = 0;
    for (std::int64_t d : done) all += d;
    if (progress && all != shown) progress(all, count);
    shown = all;
  };

  const auto [first, mine] = Share(count, 0, job_.size());
  const double cpu = CpuSeconds();
  Result result;
  result.totals = simulator.Run(
      mine, seed, jobs,
      [&](std::int64_t d, std::int64_t) {
        // Polling here keeps messages read while rank 0 plays.
        done[0] = d;
        poll();
      },
      first);
  result.threads = Threads(jobs, mine);
  result.cpuSeconds = CpuSeconds() - cpu;
  while (waiting > 0) {
    poll();
    // Tested again so that the last part is not followed by a needless sleep.
    if (waiting > 0) std::this_thread::sleep_for(kPollEvery);
  }
  // Merged only now because the assignment from simulator.Run would have overwritten anything
  // added to result.totals earlier.
  result.totals.Merge(others.totals);
  result.threads += others.threads;
  result.cpuSeconds += others.cpuSeconds;
  return result;
}

void ClusterRun::Fail(const std::string& what) {
  std::cerr << "ringside simulate: " << what << '\n';
  job_.Abort(2);
}

}  // namespace ringside
