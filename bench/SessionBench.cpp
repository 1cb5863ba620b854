// One session's set-up: a new engine over a fresh data folder, from its creation to the
// main menu's first frame, with the content already read (as every simulated session
// after the first finds it) and with the content read by the session itself.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchApp.h"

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
BENCHMARK(BM_SessionToMainMenu)->Unit(benchmark::kMillisecond);

void BM_SessionReadingContent(benchmark::State& state) { SessionToMainMenu(state, true); }
BENCHMARK(BM_SessionReadingContent)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ringside
