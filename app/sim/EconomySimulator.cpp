/*
 * Plays many separate game sessions on a pool of threads and merges their results. Run hands out
 * session indices, RunSession builds a game in a temporary folder for one index, and PlaySession
 * starts it, drives it, quits it and reads back the files it wrote. Threads share the settings,
 * policy and prototypes, while each adds to totals of its own, so only the progress count needs a
 * lock. A session that throws yields a result with an error text and does not stop the run.
 */
#include "sim/EconomySimulator.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <random>
#include <thread>

#include "Application.h"
#include "TempFolder.h"
#include "platform/engine/EngineAll.h"
#include "platform/web/WebAnswers.h"
#include "sim/SessionDriver.h"

namespace ringside {
namespace {

// SplitMix64: spreads the run's seed and an index into unrelated streams.
std::uint64_t Mix(std::uint64_t x) {
  // Every step can be undone, so two different inputs cannot give the same output.
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace

// In memory when the system has a memory file system: a session syncs its files several
// times (the store's checkpoints, each atomic replace), which on a disk costs more wall time
// than the whole session takes to play.
std::string EconomySimulator::ScratchFolder() {
  const char* shm = "/dev/shm";
  std::error_code ec;
  // Making a folder inside a directory takes both write and search permission, so being present is
  // not enough.
  if (std::filesystem::is_directory(shm, ec) && access(shm, W_OK | X_OK) == 0) return shm;
  return std::filesystem::temp_directory_path().string();
}

// The prototypes are read from the member, not the parameter, which has been moved from by then.
// This relies on settings_ being declared before prototypes_.
EconomySimulator::EconomySimulator(Settings settings, PlayerPolicy policy)
    : settings_(std::move(settings)),
      policy_(std::move(policy)),
      scratch_(ScratchFolder()),
      prototypes_(Application::Prototypes(settings_)) {}

std::uint64_t EconomySimulator::SessionSeed(std::uint64_t seed, std::int64_t index) {
  // The seed is mixed before the index goes in. With a plain XOR, seed 1 with index 0 and seed 0
  // with index 1 would play the same session.
  return Mix(Mix(seed) ^ static_cast<std::uint64_t>(index));
}

Settings EconomySimulator::SessionSettings(Settings settings, const PlayerPolicy& policy,
                                           std::uint64_t sessionSeed) {
  // The engine gets the upper 32 bits; the session driver gets the full 64.
  settings.Set("engine.seed", static_cast<std::uint32_t>(sessionSeed >> 32));
  if (!policy.economy.empty()) {
    // Merged key by key, so values the policy does not name survive: {a: 1, b: 2} with a policy of
    // {b: 5} gives {a: 1, b: 5}. A setting that is not an object is replaced by an empty one
    // first.
    nlohmann::json economy = settings.Get<nlohmann::json>("economy", nlohmann::json::object());
    if (!economy.is_object()) economy = nlohmann::json::object();
    for (auto it = policy.economy.begin(); it != policy.economy.end(); ++it)
      economy[it.key()] = *it;
    settings.Set("economy", economy);
  }
  return settings;
}

SessionResult EconomySimulator::PlaySession(Application& app, const PlayerPolicy& policy,
                                            std::uint64_t sessionSeed, double maxSeconds) {
  SessionResult result;
  try {
    app.Start();
    SessionDriver driver(app, policy, sessionSeed, result);
    driver.Run(maxSeconds);
  } catch (const std::exception& e) {
    result.error = e.what();
  }
  // Quit comes before the files are read, so they include what the game writes as it closes. It
  // runs after a failed start or session too.
  app.Quit();
  try {
    if (auto ads = AdStatsFile::ReadFile(app.dataDir() + "/ads_stats.json")) result.ads = *ads;
  } catch (const std::exception& e) {
    // The first error is kept, as a later one may only follow from it.
    if (result.error.empty()) result.error = e.what();
  }
  result.funnel = LevelFunnel::ReadFile(app.dataDir() + "/analytics.jsonl");
  return result;
}

SessionResult EconomySimulator::RunSession(std::uint64_t seed, std::int64_t index,
                                           const std::function<void(const LogEntry&)>& log) const {
  const std::uint64_t sessionSeed = SessionSeed(seed, index);
  try {
    // Declared before the application, so it is destroyed after it: the folder outlasts the game
    // that uses it.
    TempFolder folder("ringside-sim", scratch_);
    Device device;
    // No network: every address cannot connect, so a session plays the same every time.
    device.backends().Provide<WebAnswers>(std::make_shared<WebAnswers>(false));
    auto engineLog = std::make_shared<Log>();
    engineLog->SetKeepEntries(false);
    if (log) engineLog->SetSink(log);
    Application app(SessionSettings(settings_, policy_, sessionSeed), folder.path(), device,
                    engineLog, prototypes_);
    return PlaySession(app, policy_, sessionSeed, policy_.sessionSeconds + kOvertimeSeconds);
  } catch (const std::exception& e) {
    SessionResult failed;
    failed.error = e.what();
    return failed;
  }
}

SimulationTotals EconomySimulator::Run(
    std::int64_t count, std::uint64_t seed, int jobs,
    const std::function<void(std::int64_t, std::int64_t)>& progress, std::int64_t first) const {
  count = std::max<std::int64_t>(count, 0);
  // No more threads than sessions, and at least one: 8 jobs for 3 sessions give 3 threads. With no
  // sessions the single thread finds nothing to do.
  const int threads =
      static_cast<int>(std::clamp<std::int64_t>(jobs, 1, std::max<std::int64_t>(count, 1)));
  std::vector<SimulationTotals> totals(static_cast<std::size_t>(threads));
  std::atomic<std::int64_t> next{0};
  std::atomic<std::int64_t> done{0};
  std::mutex mutex;
  std::condition_variable changed;
  auto worker = [&](SimulationTotals& mine) {
    // The atomic counter gives each index to one thread only; a thread that draws count or more is
    // finished. Adding first keeps the seed tied to the index in the whole run, not in this part.
    for (std::int64_t i = next++; i < count; i = next++) {
      mine.Add(RunSession(seed, first + i), first + i);
      {
        // done is atomic, yet it is raised under the mutex so that the change cannot slip in
        // between the waiting thread's test and its sleep.
        std::lock_guard lock(mutex);
        ++done;
      }
      changed.notify_one();
    }
  };
  std::vector<std::thread> pool;
  for (auto& t : totals) pool.emplace_back(worker, std::ref(t));
  {
    std::unique_lock lock(mutex);
    // Starting at -1 makes the loop run at least once, so an empty run still reports progress(0,
    // 0).
    std::int64_t shown = -1;
    while (shown < count) {
      changed.wait_for(lock, std::chrono::milliseconds(200), [&] { return done != shown; });
      shown = done;
      if (progress) progress(shown, count);
    }
  }
  // The totals are written without a lock, so they may be merged only after every thread has
  // ended.
  for (auto& t : pool) t.join();
  SimulationTotals all;
  for (const SimulationTotals& t : totals) all.Merge(t);
  return all;
}

}  // namespace ringside
