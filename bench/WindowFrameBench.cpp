// Frames drawn in the window (SDL's software renderer, offscreen, 1280 x 720) beside the
// same frames headless: the main menu and a battle with its HUD. Per drawn frame: the
// median and the 99th percentile of its wall time and its heap allocations, once running.
#ifdef RINGSIDE_HAS_WINDOW

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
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

// The members are built in the order they are declared, which the constructor needs: the texture
// cache takes the window's renderer, and the host takes both. They go in reverse, so the host goes
// first and the window last. A Drawn must also not outlive the engine it was built on, so the
// benchmarks declare it after their BenchApp.
struct Drawn {
  SdlWindow window;
  TextureCache textures;
  WindowHost host;
  static WindowOptions Options() {
    WindowOptions options;
    options.headless = true;
    options.software = true;
    return options;
  }
  explicit Drawn(Engine& engine)
      : window(Options()),
        textures(window.renderer(), engine.config().contentDir + "/pictures", Options().font,
                 Options().boldFont),
        host(engine, window, textures, nullptr) {}
};

// Wall time per frame (the game's frame and its drawing): its median and 99th
// percentile; and the heap allocations of the drawing per frame.
template <class Frame, class Draw>
void Measure(benchmark::State& state, const char* name, Frame frame, Draw draw) {
  std::vector<double> micros;
  // Reserved up front so that storing a sample never reallocates inside the loop. The capacity, at
  // least 65536, is also the limit on how many samples are kept.
  micros.reserve(1 << 16);
  // Warm-up frames are numbered 0 to 119 and the timed ones start again from 0, so scripted input
  // begins its pattern afresh.
  for (int i = 0; i < 120; ++i) {  // warmed: textures made, buffers grown
    frame(static_cast<std::uint64_t>(i));
    draw();
  }
  std::uint64_t drawingAllocations = 0;
  std::uint64_t frames = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    frame(frames);
    // Read after frame() has run, so the engine's own allocations stay out of the count, although
    // the clock, started earlier, covers both parts.
    const std::uint64_t before = bench::AllocationCount();
    draw();
    drawingAllocations += bench::AllocationCount() - before;
    const auto end = Clock::now();
    // The sample is stored after the end time is taken, so storing it costs the frame nothing.
    // Frames past the capacity add no sample but still count towards the allocations.
    if (micros.size() < micros.capacity())
      micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    ++frames;
  }
  const double perFrame = static_cast<double>(drawingAllocations) / static_cast<double>(frames);
  std::sort(micros.begin(), micros.end());
  const double median = micros[micros.size() / 2];
  // With 3000 samples the median is index 1500 and this is index 2970, which leaves 29 slower
  // frames above it. Both need at least one timed frame, as does the division above.
  const double p99 = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
  state.counters["median_us"] = median;
  state.counters["p99_us"] = p99;
  state.counters["drawing_allocations/frame"] = perFrame;
  bench::ReportGoal({std::string(name) + ": median", median, "us", 2000});
  bench::ReportGoal({std::string(name) + ": 99th percentile", p99, "us", 4000});
  bench::ReportGoal({std::string(name) + ": drawing's allocations", perFrame, "alloc", 0, true});
}

// Switches direction every 30 frames: 0 to 29 queue Right, 30 to 59 Left, 60 to 89 Right again.
void Walk(std::uint64_t frame) {
  FightFramework::Instance()->QueueInput(1, frame / 30 % 2 ? InputKey::Left : InputKey::Right);
}

void BM_MenuFrameHeadless(benchmark::State& state) {
  bench::BenchApp app;
  if (!app.RunToMainMenu()) return state.SkipWithError("the main menu did not show");
  Engine& engine = app.engine();
  // The empty draw makes the allocation figure zero and leaves the engine's frame alone in the
  // times, to be set against the drawn run.
  Measure(
      state, "menu frame, headless", [&](std::uint64_t) { engine.Frame(); }, [] {});
}
// A fixed iteration count makes the library call the function once instead of repeatedly while it
// looks for a count, so each goal is reported once.
BENCHMARK(BM_MenuFrameHeadless)->Iterations(3000);

void BM_MenuFrameDrawn(benchmark::State& state) {
  bench::BenchApp app;
  if (!app.RunToMainMenu()) return state.SkipWithError("the main menu did not show");
  Engine& engine = app.engine();
  Drawn drawn(engine);
  Measure(
      state, "menu frame, drawn 1280x720", [&](std::uint64_t) { engine.Frame(); },
      [&] {
        drawn.host.Draw();
        drawn.host.Present();
      });
}
BENCHMARK(BM_MenuFrameDrawn)->Iterations(3000);

void BM_BattleFrameHeadless(benchmark::State& state) {
  bench::BenchApp app;
  if (!app.RunToMainMenu() || !app.StartIdleBattle())
    return state.SkipWithError("no battle with a HUD");
  Engine& engine = app.engine();
  Measure(
      state, "battle frame, headless",
      [&](std::uint64_t frame) {
        // Queued before the frame runs, so the input is already waiting when the engine steps.
        Walk(frame);
        engine.Frame();
      },
      [] {});
}
BENCHMARK(BM_BattleFrameHeadless)->Iterations(3000);

void BM_BattleFrameDrawn(benchmark::State& state) {
  bench::BenchApp app;
  if (!app.RunToMainMenu() || !app.StartIdleBattle())
    return state.SkipWithError("no battle with a HUD");
  Engine& engine = app.engine();
  Drawn drawn(engine);
  Measure(
      state, "battle frame, drawn 1280x720",
      [&](std::uint64_t frame) {
        Walk(frame);
        engine.Frame();
      },
      [&] {
        drawn.host.Draw();
        drawn.host.Present();
      });
}
BENCHMARK(BM_BattleFrameDrawn)->Iterations(3000);

}  // namespace
}  // namespace ringside

#endif  // RINGSIDE_HAS_WINDOW
