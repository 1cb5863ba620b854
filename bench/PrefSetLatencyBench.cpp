// The time of each preference set over 20,000 sets, as a fight makes them: the store
// (journal written back on its own thread) beside raw SQLite with the same file layout
// and journal settings, whose commits write the journal back themselves every 1,000
// pages. The tail is what a frame feels: the 99.9th percentile and the maximum.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "BenchGoals.h"
#include "RawSqlitePrefs.h"
#include "ScratchDir.h"
#include "platform/prefs/PrefStore.h"

namespace ringside {
namespace {

constexpr int kSets = 20000;

using bench::ScratchDir;

// The keys a fight and its menus write, in turn.
const std::vector<std::string>& Keys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k = {"Coins", "LevelLock", "SelectedLevel", "flag", "RateUS"};
    for (int i = 0; i < 4; ++i) k.push_back("GetWatchVideo" + std::to_string(i));
    return k;
  }();
  return keys;
}

struct Tail {
  double p999 = 0;
  double max = 0;
  double median = 0;
};

template <class Set>
Tail Measure(Set set) {
  std::vector<double> micros;
  micros.reserve(kSets);
  for (int i = 0; i < kSets; ++i) {
    const auto start = std::chrono::steady_clock::now();
    set(Keys()[static_cast<std::size_t>(i) % Keys().size()], i);
    micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(micros.begin(), micros.end());
  return {micros[static_cast<std::size_t>(kSets * 0.999)], micros.back(), micros[kSets / 2]};
}

Tail RawSqlite(const std::string& folder) {
  RawSqlitePrefs raw(folder + "/raw.sqlite");
  return Measure([&raw](const std::string& key, int value) { raw.Set(key, value); });
}

void BM_PrefSetTail(benchmark::State& state) {
  for (auto _ : state) {
    ScratchDir rawFolder, storeFolder;
    const Tail raw = RawSqlite(rawFolder.path());
    PrefStore store(storeFolder.path(),
                    [&state](const std::string& text) { state.SkipWithError(text.c_str()); });
    const Tail ours =
        Measure([&store](const std::string& key, int value) { store.SetInt(key, value); });
    state.counters["store p99.9 us"] = ours.p999;
    state.counters["store max us"] = ours.max;
    state.counters["raw p99.9 us"] = raw.p999;
    state.counters["raw max us"] = raw.max;
    state.counters["write-backs"] = store.BackgroundCheckpoints();
  }
}
BENCHMARK(BM_PrefSetTail)->Iterations(1)->Unit(benchmark::kMillisecond);

using bench::Figure;
using bench::GoalRow;
const bool goals[] = {
    bench::AddGoal({"preference set p99.9 (20,000 sets)",
                    Figure::Counter("BM_PrefSetTail", "store p99.9 us"), "us", GoalRow::Kind::Below,
                    100, "raw SQLite", Figure::Counter("BM_PrefSetTail", "raw p99.9 us")}),
    bench::AddGoal({"preference set maximum (20,000 sets)",
                    Figure::Counter("BM_PrefSetTail", "store max us"), "us", GoalRow::Kind::Below,
                    1000, "raw SQLite", Figure::Counter("BM_PrefSetTail", "raw max us")}),
};

}  // namespace
}  // namespace ringside
