// One session's set-up: a new engine over a fresh data folder, from its creation to the
// main menu's first frame and its end, with the content already read (as every simulated
// session after the first finds it) and with the content read by the session itself. The
// whole process's CPU counts: a session's threads (the store's write-back, the services,
// the ads) and its ending are part of what each simulated session costs. The data
// folder is where the simulator makes its sessions' (in memory where the system can), and,
// for a figure beside it, on the temporary folder's disk, where a store's files cost more.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchApp.h"
#include "BenchGoals.h"
#include "sim/EconomySimulator.h"

namespace ringside {
namespace {

void SessionToMainMenu(benchmark::State& state, bool fresh, const std::string& folder) {
  for (auto _ : state) {
    auto app = std::make_unique<bench::BenchApp>(fresh, folder);
    if (!app->RunToMainMenu()) state.SkipWithError("the main menu did not show");
    app.reset();
  }
}

void BM_SessionToMainMenu(benchmark::State& state) {
  SessionToMainMenu(state, false, EconomySimulator::ScratchFolder());
}
BENCHMARK(BM_SessionToMainMenu)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_SessionReadingContent(benchmark::State& state) {
  SessionToMainMenu(state, true, EconomySimulator::ScratchFolder());
}
BENCHMARK(BM_SessionReadingContent)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_SessionOnDisk(benchmark::State& state) { SessionToMainMenu(state, false, {}); }
BENCHMARK(BM_SessionOnDisk)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

const bool goals = bench::AddGoal({"session set-up to the main menu",
                                   bench::Figure::Time("BM_SessionToMainMenu", "ms"), "ms",
                                   bench::GoalRow::Kind::Below, 1, "reading the content too",
                                   bench::Figure::Time("BM_SessionReadingContent", "ms")}) &&
                   bench::AddGoal({"  the same, data folder on the temporary disk",
                                   bench::Figure::Time("BM_SessionOnDisk", "ms"), "ms",
                                   bench::GoalRow::Kind::Shown});

}  // namespace
}  // namespace ringside
