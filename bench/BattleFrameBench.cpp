// A frame of a battle in progress: the framework samples the input, steps the fight loop
// and the HUD counts its alert timers and refreshes its timer label; none of it should
// allocate once the battle runs.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "platform/engine/EngineAll.h"
#include "platform/framework/FightFramework.h"
#include "platform/prefs/PrefStore.h"

namespace ringside {
namespace {

std::string ContentDir() {
  const char* dir = std::getenv("RINGSIDE_CONTENT");
  return dir ? dir : std::string(RINGSIDE_SOURCE_DIR) + "/content";
}

void BM_BattleFrame(benchmark::State& state) {
  Device device;
  EngineConfig config;
  config.contentDir = ContentDir();
  config.buildScenes = {"Boot", "Game"};
  Engine engine(config, Settings{}, device);
  engine.services().Provide<PrefStore>(std::make_shared<PrefStore>());
  engine.LoadScene("Game");
  engine.RunFrames(2);
  FightFramework* fw = FightFramework::Instance();
  fw->battle.roundTime = 0;  // no time over while the bench runs
  fw->SetCPU(1, false);
  fw->SetCPU(2, false);
  fw->SetPlayer1Name("Kaito");
  fw->SetPlayer2Name("Mara");
  fw->StartBattle(0);
  engine.RunFrames(240);  // past the round call and the fight call
  const std::uint64_t before = bench::AllocationCount();
  std::uint64_t frames = 0;
  for (auto _ : state) {
    fw->QueueInput(1, frames % 2 ? InputKey::Left : InputKey::Right);
    engine.Frame();
    ++frames;
  }
  state.counters["allocations/frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_BattleFrame);

}  // namespace
}  // namespace ringside
