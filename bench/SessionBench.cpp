// One session's set-up: a new engine over a fresh data folder, from its creation to the
// main menu's first frame, with the content already read (as every simulated session
// after the first finds it) and with the content read by the session itself.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchApp.h"
#include "BenchGoals.h"

namespace ringside {
namespace {

void SessionToMainMenu(benchmark::State& state, bool fresh) {
  for (auto _ : state) {
    auto app = std::make_unique<bench::BenchApp>(fresh);
    if (!app->RunToMainMenu()) state.SkipWithError("the main menu did not show");
    state.PauseTiming();
    app.reset();
    state.ResumeTiming();
  }
}

void BM_SessionToMainMenu(benchmark::State& state) { SessionToMainMenu(state, false); }
BENCHMARK(BM_SessionToMainMenu)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_SessionReadingContent(benchmark::State& state) { SessionToMainMenu(state, true); }
BENCHMARK(BM_SessionReadingContent)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

const bool goals = bench::AddGoal({"session set-up to the main menu",
                                   bench::Figure::Time("BM_SessionToMainMenu", "ms"), "ms",
                                   bench::GoalRow::Kind::Below, 1, "reading the content too",
                                   bench::Figure::Time("BM_SessionReadingContent", "ms")});

}  // namespace
}  // namespace ringside
