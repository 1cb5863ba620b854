// How the engine's costs grow with the size of a game: destroying objects that own timers
// or routines, a frame while many timers wait, and loading a scene whose objects refer to
// each other by path. Each runs at 1,000, 10,000, 30,000 and 100,000; linear growth keeps
// the cost per item flat (the goal: within 1.5 times from 1,000 to 100,000).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchGoals.h"
#include "ScratchDir.h"
#include "platform/engine/EngineAll.h"

namespace ringside {
namespace {

// Owns a delayed call far in the future; no per-frame hooks.
struct TimerOwner : Component {
  static void Bind(TypeBuilder<TimerOwner>& b) { b.Operation("Tick", &TimerOwner::Tick); }
  void Start() override { Invoke("Tick", 1000); }
  void Tick() {}
};
RINGSIDE_REGISTER_COMPONENT(TimerOwner)

// Owns a routine that waits far in the future.
struct RoutineHolder : Component {
  static void Bind(TypeBuilder<RoutineHolder>&) {}
  void Start() override { StartRoutine(Sleep()); }
  Routine Sleep() {
    WaitForSeconds wait{1000};
    co_await wait;
  }
};
RINGSIDE_REGISTER_COMPONENT(RoutineHolder)

// A scene object that refers to two others by path.
struct LinkedNode : Component {
  static void Bind(TypeBuilder<LinkedNode>& b) {
    b.Field("next", &LinkedNode::next);
    b.Field("peer", &LinkedNode::peer);
  }
  Ref<GameObject> next;
  Ref<LinkedNode> peer;
};
RINGSIDE_REGISTER_COMPONENT(LinkedNode)

template <class Owner>
std::vector<GameObject*> CreateOwners(Engine& engine, int count) {
  std::vector<GameObject*> objects;
  objects.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    GameObject* object = engine.CreateObject("Owner" + std::to_string(i));
    object->AddComponent<Owner>();
    objects.push_back(object);
  }
  engine.Frame();  // Start: each owner's timer or routine begins
  return objects;
}

// Destroys every owner, then the frame that frees them.
template <class Owner>
void DestroyOwners(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Device device;
  Engine engine(EngineConfig{}, Settings{}, device);
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<GameObject*> objects = CreateOwners<Owner>(engine, count);
    state.ResumeTiming();
    for (GameObject* object : objects) engine.Destroy(object);
    engine.Frame();
  }
}

void BM_DestroyTimerOwners(benchmark::State& state) { DestroyOwners<TimerOwner>(state); }
BENCHMARK(BM_DestroyTimerOwners)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

void BM_DestroyRoutineOwners(benchmark::State& state) { DestroyOwners<RoutineHolder>(state); }
BENCHMARK(BM_DestroyRoutineOwners)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// A frame while that many timers (and as many routines) wait, none of them due.
void BM_FrameWithPendingTimers(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Device device;
  Engine engine(EngineConfig{}, Settings{}, device);
  CreateOwners<TimerOwner>(engine, count);
  CreateOwners<RoutineHolder>(engine, count);
  engine.RunFrames(2);
  for (auto _ : state) engine.Frame();
}
BENCHMARK(BM_FrameWithPendingTimers)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

// Updates itself every frame.
struct Ticking : Component {
  static void Bind(TypeBuilder<Ticking>&) {}
  void Update() override { ++ticks; }
  int ticks = 0;
};
RINGSIDE_REGISTER_COMPONENT(Ticking)

// A frame of that many objects, each with a component that updates every frame.
void BM_FrameUpdatingObjects(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Device device;
  Engine engine(EngineConfig{}, Settings{}, device);
  for (int i = 0; i < count; ++i)
    engine.CreateObject("Ticking" + std::to_string(i))->AddComponent<Ticking>();
  engine.RunFrames(2);
  for (auto _ : state) engine.Frame();
}
BENCHMARK(BM_FrameUpdatingObjects)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

// A scene of `count` objects under one root, each referring to the next and to another.
std::string WriteLinkedScene(const std::string& dir, int count) {
  const std::string path = dir + "/Linked" + std::to_string(count) + ".json";
  std::ofstream out(path);
  out << R"({"name": "Linked", "objects": [{"name": "Root", "children": [)";
  for (int i = 0; i < count; ++i) {
    const int next = (i + 1) % count;
    const int peer = static_cast<int>((static_cast<long long>(i) * 7919 + 13) % count);
    out << (i ? "," : "") << R"({"name": "Node)" << i
        << R"(", "components": [{"type": "LinkedNode", "next": "@/Root/Node)" << next
        << R"(", "peer": "@/Root/Node)" << peer << R"(#LinkedNode"}]})";
  }
  out << "]}]}";
  return path;
}

void BM_LoadLinkedScene(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  bench::ScratchDir dir;
  const std::string path = WriteLinkedScene(dir.path(), count);
  const std::string empty = dir.path() + "/Empty.json";
  std::ofstream(empty) << R"({"name": "Empty", "objects": []})";
  Device device;
  Engine engine(EngineConfig{}, Settings{}, device);
  for (auto _ : state) {
    engine.LoadSceneFile(path);
    state.PauseTiming();
    if (!engine.Find("/Root/Node0")) state.SkipWithError("the scene did not load");
    engine.LoadSceneFile(empty);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadLinkedScene)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

using bench::Figure;
using bench::GoalRow;

// The cost per item at 100,000 against the one at 1,000 (linear growth keeps them equal),
// and the cost per item at each size.
void AddGrowth(const std::string& figure, const std::string& benchmark,
               const std::string& perItem) {
  bench::AddGoal({figure, Figure::Time(benchmark + "/100000", "us", 1.0 / 100000), "us",
                  GoalRow::Kind::RatioAtMost, 1.5, perItem + " at 1,000",
                  Figure::Time(benchmark + "/1000", "us", 1.0 / 1000)});
  for (int n : {1000, 10000, 30000, 100000})
    bench::AddGoal({"  " + perItem + " at " + std::to_string(n),
                    Figure::Time(benchmark + "/" + std::to_string(n), "us", 1.0 / n), "us",
                    GoalRow::Kind::Shown});
}

const bool goals = [] {
  AddGrowth("destroy of a timer owner, 100,000 over 1,000", "BM_DestroyTimerOwners", "per destroy");
  AddGrowth("destroy of a routine owner, 100,000 over 1,000", "BM_DestroyRoutineOwners",
            "per destroy");
  bench::AddGoal({"frame, 30,000 timers and routines waiting",
                  Figure::Time("BM_FrameWithPendingTimers/30000", "us"), "us", GoalRow::Kind::Below,
                  20, "none waiting", Figure::Time("BM_FrameWithPendingTimers/0", "us")});
  bench::AddGoal({"frame, 100,000 timers and routines waiting",
                  Figure::Time("BM_FrameWithPendingTimers/100000", "us"), "us",
                  GoalRow::Kind::Shown});
  AddGrowth("frame, per updating object, 100,000 over 1,000", "BM_FrameUpdatingObjects",
            "per object");
  AddGrowth("linked scene, per object, 100,000 over 1,000", "BM_LoadLinkedScene", "per object");
  return true;
}();

}  // namespace
}  // namespace ringside
