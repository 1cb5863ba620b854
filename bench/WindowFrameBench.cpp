// Frames drawn in the window (SDL's software renderer, offscreen, 1280 x 720) beside the
// same frames headless: the main menu, a real fight (a story battle, computer against
// computer, round timer on, one battle after another) and, for comparison, an idle battle
// (two human players standing, no timer, player 1 walking). Per drawn frame: the median
// and the 99th percentile of its wall time and its heap allocations, once running; each
// the median of 5 repetitions. The goals are the drawn frames': headless ones are shown.
#ifdef RINGSIDE_HAS_WINDOW

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "AllocationCounter.h"
#include "BenchApp.h"
#include "BenchGoals.h"
#include "platform/engine/EngineAll.h"
#include "platform/framework/FightFramework.h"
#include "platform/framework/fight/FightLoop.h"
#include "window/SdlWindow.h"
#include "window/TextureCache.h"
#include "window/WindowHost.h"

namespace ringside {
namespace {

using Clock = std::chrono::steady_clock;

struct Drawn {
  SdlWindow window;
  TextureCache textures;
  WindowHost host;
  // Offscreen, or with RINGSIDE_BENCH_ON_DISPLAY=1 in a window on the display (Xvfb, say).
  static WindowOptions Options() {
    WindowOptions options;
    options.headless = std::getenv("RINGSIDE_BENCH_ON_DISPLAY") == nullptr;
    options.software = true;
    return options;
  }
  explicit Drawn(Engine& engine)
      : window(Options()),
        textures(window.renderer(), engine.config().contentDir + "/pictures", Options().font,
                 Options().boldFont),
        host(engine, window, textures, nullptr) {}
};

constexpr int kRepetitions = 5;
constexpr int kFrames = 3000;

// Wall time per frame (the game's frame and its drawing): its median and 99th
// percentile; and the heap allocations of the drawing per frame. keep() runs before each
// frame, untimed (a fight over starts the next).
template <class Keep, class Frame, class Draw>
void Measure(benchmark::State& state, Keep keep, Frame frame, Draw draw) {
  std::vector<double> micros;
  micros.reserve(kFrames);
  for (int i = 0; i < 120; ++i) {  // warmed: textures made, buffers grown
    frame(static_cast<std::uint64_t>(i));
    draw();
  }
  std::uint64_t drawingAllocations = 0;
  std::uint64_t frames = 0;
  for (auto _ : state) {
    if (!keep(state)) break;
    const auto start = Clock::now();
    frame(frames);
    const std::uint64_t before = bench::AllocationCount();
    draw();
    drawingAllocations += bench::AllocationCount() - before;
    const auto end = Clock::now();
    if (micros.size() < micros.capacity())
      micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    ++frames;
  }
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
  state.counters["drawing_allocations/frame"] =
      static_cast<double>(drawingAllocations) / static_cast<double>(frames);
}

bool Always(benchmark::State&) { return true; }

// One fight after another, the next started untimed when one ends.
auto KeepFighting(bench::BenchApp& app) {
  return [&app](benchmark::State& state) {
    if (bench::BenchApp::Fighting()) return true;
    state.PauseTiming();
    const bool started = app.StartFight();
    state.ResumeTiming();
    if (!started) state.SkipWithError("no fight started");
    return started;
  };
}

// Switches direction every 30 frames: 0 to 29 queue Right, 30 to 59 Left, 60 to 89 Right again.
void Walk(std::uint64_t frame) {
  FightFramework::Instance()->QueueInput(1, frame / 30 % 2 ? InputKey::Left : InputKey::Right);
}

auto Present(Drawn& drawn) {
  return [&drawn] {
    drawn.host.Draw();
    drawn.host.Present();
  };
}

void BM_MenuFrameHeadless(benchmark::State& state) {
  bench::BenchApp app;
  if (!app.RunToMainMenu()) return state.SkipWithError("the main menu did not show");
  Engine& engine = app.engine();
  Measure(
      state, Always, [&](std::uint64_t) { engine.Frame(); }, [] {});
}

void BM_MenuFrameDrawn(benchmark::State& state) {
  bench::BenchApp app;
  if (!app.RunToMainMenu()) return state.SkipWithError("the main menu did not show");
  Engine& engine = app.engine();
  Drawn drawn(engine);
  Measure(
      state, Always, [&](std::uint64_t) { engine.Frame(); }, Present(drawn));
}

void BM_FightFrameHeadless(benchmark::State& state) {
  bench::BenchApp app;
  if (!app.RunToMainMenu() || !app.StartFight()) return state.SkipWithError("no fight started");
  Engine& engine = app.engine();
  Measure(
      state, KeepFighting(app), [&](std::uint64_t) { engine.Frame(); }, [] {});
}

void BM_FightFrameDrawn(benchmark::State& state) {
  bench::BenchApp app;
  if (!app.RunToMainMenu() || !app.StartFight()) return state.SkipWithError("no fight started");
  Engine& engine = app.engine();
  Drawn drawn(engine);
  Measure(
      state, KeepFighting(app), [&](std::uint64_t) { engine.Frame(); }, Present(drawn));
}

void BM_IdleBattleFrameHeadless(benchmark::State& state) {
  bench::BenchApp app;
  if (!app.RunToMainMenu() || !app.StartIdleBattle())
    return state.SkipWithError("no battle with a HUD");
  Engine& engine = app.engine();
  Measure(
      state, Always,
      [&](std::uint64_t frame) {
        Walk(frame);
        engine.Frame();
      },
      [] {});
}

void BM_IdleBattleFrameDrawn(benchmark::State& state) {
  bench::BenchApp app;
  if (!app.RunToMainMenu() || !app.StartIdleBattle())
    return state.SkipWithError("no battle with a HUD");
  Engine& engine = app.engine();
  Drawn drawn(engine);
  Measure(
      state, Always,
      [&](std::uint64_t frame) {
        Walk(frame);
        engine.Frame();
      },
      Present(drawn));
}

#define RINGSIDE_WINDOW_BENCH(name) \
  BENCHMARK(name)->Iterations(kFrames)->Repetitions(kRepetitions)->ReportAggregatesOnly(true)
RINGSIDE_WINDOW_BENCH(BM_MenuFrameHeadless);
RINGSIDE_WINDOW_BENCH(BM_MenuFrameDrawn);
RINGSIDE_WINDOW_BENCH(BM_FightFrameHeadless);
RINGSIDE_WINDOW_BENCH(BM_FightFrameDrawn);
RINGSIDE_WINDOW_BENCH(BM_IdleBattleFrameHeadless);
RINGSIDE_WINDOW_BENCH(BM_IdleBattleFrameDrawn);

using bench::Figure;
using bench::GoalRow;

bool AddRows(const char* label, const std::string& benchmark, bool drawn) {
  const GoalRow::Kind median = drawn ? GoalRow::Kind::Below : GoalRow::Kind::Shown;
  bench::AddGoal({std::string(label) + ": median (wall)", Figure::Counter(benchmark, "median_us"),
                  "us", median, 2000});
  bench::AddGoal({std::string(label) + ": p99 (wall)", Figure::Counter(benchmark, "p99_us"), "us",
                  median, 4000});
  if (drawn)
    bench::AddGoal({std::string(label) + ": drawing's allocations",
                    Figure::Counter(benchmark, "drawing_allocations/frame"), "alloc",
                    GoalRow::Kind::AtMost, 0});
  return true;
}

const bool goals[] = {
    AddRows("menu frame, drawn 1280x720", "BM_MenuFrameDrawn", true),
    AddRows("  headless", "BM_MenuFrameHeadless", false),
    AddRows("fight frame, drawn 1280x720", "BM_FightFrameDrawn", true),
    AddRows("  headless", "BM_FightFrameHeadless", false),
    AddRows("idle battle frame, drawn 1280x720", "BM_IdleBattleFrameDrawn", false),
    AddRows("  headless", "BM_IdleBattleFrameHeadless", false),
};

}  // namespace
}  // namespace ringside

#endif  // RINGSIDE_HAS_WINDOW
