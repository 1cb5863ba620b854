// The fight's speed goals: one fixed step of a battle that both sides play by the computer,
// and a save and a restore of the fight's one value of state, which network play does
// several times a frame when it rolls back.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "BenchGoals.h"
#include "platform/framework/fight/FightLoop.h"

namespace ringside {
namespace {

// Counts what it is handed, as the HUD's relay would take it.
class CountingListener : public FightEvents {
 public:
  int heard = 0;
  void OnAlert(const std::string&, const Fighter*) override { ++heard; }
  void OnLifeChanged(const Fighter&) override { ++heard; }
  void OnSound(FightSound, const Fighter*, int) override { ++heard; }
};

FighterSetup Setup(const char* name) {
  FighterSetup setup;
  setup.name = name;
  return setup;
}

// A battle a few seconds in, both fighters driven by the computer.
struct Battle {
  CountingListener listener;
  FightLoop loop{FightConfig{}, 7};
  FightState start;

  Battle() {
    loop.SetListener(&listener);
    loop.Begin(Setup("Kaito"), Setup("Mara"));
    loop.SetAuto(true);
    for (int i = 0; i < 300; ++i) loop.FixedStep({}, {});
    start = loop.Save();
  }
  void Step() {
    loop.FixedStep({}, {});
    if (!loop.IsRunning()) loop.Restore(start);  // rare: the battle goes on from its start
  }
};

void BM_FightStep(benchmark::State& state) {
  Battle battle;
  for (int i = 0; i < 1000; ++i) battle.Step();  // warm
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) battle.Step();
  state.counters["allocations/step"] = static_cast<double>(bench::AllocationCount() - before) /
                                       static_cast<double>(state.iterations());
  state.counters["state bytes"] = sizeof(FightState);
}
BENCHMARK(BM_FightStep);

void BM_FightSave(benchmark::State& state) {
  Battle battle;
  FightState saved;
  for (auto _ : state) {
    saved = battle.loop.Save();
    benchmark::DoNotOptimize(saved);
  }
}
BENCHMARK(BM_FightSave);

void BM_FightRestore(benchmark::State& state) {
  Battle battle;
  for (auto _ : state) {
    battle.loop.Restore(battle.start);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FightRestore);

void BM_FightChecksum(benchmark::State& state) {
  Battle battle;
  for (auto _ : state) benchmark::DoNotOptimize(battle.loop.Checksum());
}
BENCHMARK(BM_FightChecksum);

using bench::Figure;
using bench::GoalRow;
const bool goals[] = {
    bench::AddGoal({"fight step (both by the computer)", Figure::Time("BM_FightStep", "us"), "us",
                    GoalRow::Kind::Below, 2}),
    bench::AddGoal({"heap allocations per fight step",
                    Figure::Counter("BM_FightStep", "allocations/step"), "alloc",
                    GoalRow::Kind::AtMost, 0}),
    bench::AddGoal(
        {"fight state save", Figure::Time("BM_FightSave", "us"), "us", GoalRow::Kind::Below, 1}),
    bench::AddGoal({"fight state restore", Figure::Time("BM_FightRestore", "us"), "us",
                    GoalRow::Kind::Below, 1}),
    bench::AddGoal({"fight state checksum", Figure::Time("BM_FightChecksum", "us"), "us",
                    GoalRow::Kind::Shown}),
    bench::AddGoal({"fight state size", Figure::Counter("BM_FightStep", "state bytes"), "bytes",
                    GoalRow::Kind::Shown}),
};

}  // namespace
}  // namespace ringside
