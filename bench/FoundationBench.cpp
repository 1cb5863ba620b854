// The foundation's speed goals, each beside what it is measured against: a preference
// read against a bare hash map lookup, a durable set against a raw SQLite upsert with
// the same journal settings, and one frame of 1,000 components with empty hooks.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "AllocationCounter.h"
#include "BenchGoals.h"
#include "RawSqlitePrefs.h"
#include "ScratchDir.h"
#include "platform/engine/EngineAll.h"
#include "platform/prefs/PrefStore.h"

namespace ringside {
namespace {

// A store's worth of keys, the one read among them.
const std::vector<std::string>& Keys() {
  // Built once and then shared, so the benchmarks work on the same 12 + 7 + 11 = 30 keys. Two of
  // them, characterIndex and CharacterIndex, differ only in the case of a letter and must stay
  // separate.
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k = {"Coins",          "MyMoney",   "CharactersUnlock",
                                  "DisIndex",       "Price",     "Arrow",
                                  "characterIndex", "LevelLock", "SelectedLevel",
                                  "stagenumber",    "RateUS",    "CharacterIndex"};
    for (int i = 1; i <= 7; ++i) k.push_back("character" + std::to_string(i));
    for (int i = 0; i <= 10; ++i) k.push_back("GetWatchVideo" + std::to_string(i));
    return k;
  }();
  return keys;
}

using bench::ScratchDir;

void BM_PrefRead(benchmark::State& state) {
  PrefStore store;
  for (std::size_t i = 0; i < Keys().size(); ++i) store.SetInt(Keys()[i], static_cast<int>(i));
  // Read after the store is filled, so that the setup's allocations stay out of the figure. The
  // difference is spread over the iterations: 3 allocations in 1,000 reads would show 0.003 and
  // miss a goal of 0.
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("LevelLock", 0));
  state.counters["allocations/read"] = static_cast<double>(bench::AllocationCount() - before) /
                                       static_cast<double>(state.iterations());
}
BENCHMARK(BM_PrefRead);

void BM_MapLookup(benchmark::State& state) {
  std::unordered_map<std::string, int> map;
  for (std::size_t i = 0; i < Keys().size(); ++i) map[Keys()[i]] = static_cast<int>(i);
  // Made outside the loop, so that the baseline times the lookup and not the building of a string.
  const std::string key = "LevelLock";
  for (auto _ : state) {
    auto it = map.find(key);
    benchmark::DoNotOptimize(it == map.end() ? 0 : it->second);
  }
}
BENCHMARK(BM_MapLookup);

void BM_PrefSetDurable(benchmark::State& state) {
  // Declared before the store, so the directory object is destroyed after it.
  ScratchDir dir;
  // An error the store reports marks the run as failed. The reporter records nothing for a failed
  // run, so a broken store cannot pass for a fast one.
  PrefStore store(dir.path(),
                  [&state](const std::string& text) { state.SkipWithError(text.c_str()); });
  // Every key is written before timing starts, so the timed sets change a key that already has a
  // value.
  for (const std::string& key : Keys()) store.SetInt(key, 0);
  int value = 0;
  // Counting up gives each set a value different from the last one, so no set repeats what is
  // already stored.
  for (auto _ : state) store.SetInt("Coins", ++value);
}
// The whole process's CPU: the store writes its journal back on a thread of its own.
BENCHMARK(BM_PrefSetDurable)->MeasureProcessCPUTime();

// The same file layout and journal settings as the store, written by hand.
void BM_RawSqliteUpsert(benchmark::State& state) {
  ScratchDir dir;
  RawSqlitePrefs raw(dir.path() + "/raw.sqlite");
  for (const std::string& key : Keys()) raw.Set(key, 0);
  long long value = 0;
  for (auto _ : state)
    if (!raw.Set("Coins", ++value)) state.SkipWithError(raw.Error());
}
// Measured as process CPU like the durable set, since the goal divides one time by the other.
BENCHMARK(BM_RawSqliteUpsert)->MeasureProcessCPUTime();

struct EmptyHooks : Component {
  static void Bind(TypeBuilder<EmptyHooks>&) {}
  void Update() override {}
  void FixedUpdate() override {}
};
RINGSIDE_REGISTER_COMPONENT(EmptyHooks)

void BM_Frame1000EmptyComponents(benchmark::State& state) {
  Device device;
  Engine engine(EngineConfig{}, Settings{}, device);
  // 100 objects with 10 components each make the 1,000 that the ns/component counter and the
  // goal's scale of 1/1000 both assume. Change all three together.
  for (int o = 0; o < 100; ++o) {
    GameObject* object = engine.CreateObject("Object" + std::to_string(o));
    for (int c = 0; c < 10; ++c) object->AddComponent<EmptyHooks>();
  }
  // Two frames run before the allocation count is read, which keeps what the first frames allocate
  // out of the per-frame figure.
  engine.RunFrames(2);
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) engine.Frame();
  state.counters["allocations/frame"] = static_cast<double>(bench::AllocationCount() - before) /
                                        static_cast<double>(state.iterations());
  state.counters["ns/component"] =
      benchmark::Counter(1000.0 * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame1000EmptyComponents);

using bench::Figure;
using bench::GoalRow;
// The array exists for its initialisers, which add the rows before main. Benchmark and counter
// names must match those recorded above letter for letter, or the row drops out of the table
// without a message. A ratio needs both figures in one unit. In the last row the scale turns a
// frame of 8,000 ns into 8 ns per component, within the limit of 10.
const bool goals[] = {
    bench::AddGoal({"preference read", Figure::Time("BM_PrefRead", "ns"), "ns",
                    GoalRow::Kind::RatioAtMost, 2.0, "bare map lookup",
                    Figure::Time("BM_MapLookup", "ns")}),
    bench::AddGoal({"heap allocations per preference read",
                    Figure::Counter("BM_PrefRead", "allocations/read"), "alloc",
                    GoalRow::Kind::AtMost, 0}),
    bench::AddGoal({"durable preference set", Figure::Time("BM_PrefSetDurable", "us"), "us",
                    GoalRow::Kind::RatioAtMost, 1.25, "raw SQLite upsert",
                    Figure::Time("BM_RawSqliteUpsert", "us")}),
    bench::AddGoal({"frame time per component (1,000 components)",
                    Figure::Time("BM_Frame1000EmptyComponents", "ns", 1.0 / 1000), "ns",
                    GoalRow::Kind::AtMost, 10}),
};

}  // namespace
}  // namespace ringside
