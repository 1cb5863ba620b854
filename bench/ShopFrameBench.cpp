// A frame of the shop panel and the stage decorations: the labels, the buy button's
// copies, the row and the decorations run every frame and should allocate nothing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "platform/engine/EngineAll.h"
#include "platform/prefs/PrefStore.h"

namespace ringside {
namespace {

std::string ContentDir() {
  const char* dir = std::getenv("RINGSIDE_CONTENT");
  return dir ? dir : std::string(RINGSIDE_SOURCE_DIR) + "/content";
}

void BM_ShopPanelFrame(benchmark::State& state) {
  Device device;
  EngineConfig config;
  config.contentDir = ContentDir();
  Engine engine(config, Settings{}, device);
  engine.services().Provide<PrefStore>(std::make_shared<PrefStore>());
  GameObject* root = engine.CreateObject("Root");
  engine.Instantiate(*engine.PrefabTemplate("ShopPanel"), root);
  engine.Instantiate(*engine.PrefabTemplate("StageDecorations"), root);
  engine.RunFrames(2);
  const std::uint64_t before = bench::AllocationCount();
  std::uint64_t frames = 0;
  for (auto _ : state) {
    engine.Frame();
    ++frames;
  }
  state.counters["allocations/frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_ShopPanelFrame);

}  // namespace
}  // namespace ringside
