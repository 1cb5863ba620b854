// What a frame visits and in which order: only components with work, in creation order
// whatever the order they became active in, and what is destroyed in a frame is freed at
// its end, whatever mix of objects, subtrees and lone components it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/EngineAll.h"

namespace ringside {
namespace {

std::vector<std::string>& Calls() {
  thread_local std::vector<std::string> calls;
  return calls;
}

int& Alive() {
  thread_local int alive = 0;
  return alive;
}

struct OrderProbe : Component {
  static void Bind(TypeBuilder<OrderProbe>&) {}
  OrderProbe() { ++Alive(); }
  OrderProbe(const OrderProbe& other) : Component(other) { ++Alive(); }
  ~OrderProbe() override { --Alive(); }
  std::string tag;
  std::vector<GameObject*> wake;  // activated from this one's next Update
  void Start() override { Calls().push_back(tag + ":Start"); }
  void Update() override {
    Calls().push_back(tag);
    for (GameObject* o : wake) o->SetActive(true);
    wake.clear();
  }
};
RINGSIDE_REGISTER_COMPONENT(OrderProbe)

// A routine that waits for the next frame, over and over.
struct FrameCounter : Component {
  static void Bind(TypeBuilder<FrameCounter>&) {}
  int resumes = 0;
  void Start() override { StartRoutine(Count()); }
  Routine Count() {
    while (true) {
      NextFrame next;
      co_await next;
      ++resumes;
    }
  }
};
RINGSIDE_REGISTER_COMPONENT(FrameCounter)

class FrameOrderTest : public ::testing::Test {
 protected:
  FrameOrderTest() { Calls().clear(); }
  OrderProbe* Probe(const std::string& tag, bool active = true) {
    GameObject* object = engine.CreateObject(tag);
    object->SetActive(active);
    auto* probe = object->AddComponent<OrderProbe>();
    probe->tag = tag;
    return probe;
  }
  std::vector<std::string> Frame() {
    Calls().clear();
    engine.Frame();
    return Calls();
  }
  using Seen = std::vector<std::string>;

  Device device;
  Engine engine{EngineConfig{}, Settings{}, device};
};

TEST_F(FrameOrderTest, HooksRunInCreationOrderWhateverTheOrderOfActivation) {
  OrderProbe* a = Probe("A");
  OrderProbe* b = Probe("B");
  OrderProbe* e = Probe("E", false);
  OrderProbe* c = Probe("C");
  OrderProbe* f = Probe("F", false);
  b->SetEnabled(false);
  // Start comes with the first visit: the fixed step, ahead of the frame's updates.
  EXPECT_EQ(Frame(), (Seen{"A:Start", "C:Start", "A", "C"}));
  b->SetEnabled(true);
  EXPECT_EQ(Frame(), (Seen{"B:Start", "A", "B", "C"}));
  // C wakes an older and a newer one: the frame has passed the older, not the newer.
  c->wake = {&e->gameObject(), &f->gameObject()};
  EXPECT_EQ(Frame(), (Seen{"A", "B", "C", "F:Start", "F"}));
  EXPECT_EQ(Frame(), (Seen{"E:Start", "A", "B", "E", "C", "F"}));
  a->gameObject().SetActive(false);
  c->SetEnabled(false);
  EXPECT_EQ(Frame(), (Seen{"B", "E", "F"}));
  c->SetEnabled(true);
  a->gameObject().SetActive(true);
  EXPECT_EQ(Frame(), (Seen{"A", "B", "E", "C", "F"}));
}

TEST_F(FrameOrderTest, ARoutineWaitingForTheNextFrameResumesOncePerFrame) {
  auto* one = engine.CreateObject("One")->AddComponent<FrameCounter>();
  auto* two = engine.CreateObject("Two")->AddComponent<FrameCounter>();
  engine.RunFrames(10);
  // Each frame's wait ends after that frame's updates, once: waiting again from there
  // waits for the frame after.
  EXPECT_EQ(one->resumes, 10);
  EXPECT_EQ(two->resumes, 10);
  engine.Destroy(&one->gameObject());
  engine.RunFrames(5);
  EXPECT_EQ(two->resumes, 15);
  EXPECT_EQ(engine.RoutineCount(), 1u);
  engine.Destroy(&two->gameObject());
  engine.RunFrames(1);
  EXPECT_EQ(engine.RoutineCount(), 0u);
}

TEST_F(FrameOrderTest, WhatIsDestroyedInAFrameIsFreedAtItsEnd) {
  Alive() = 0;
  GameObject* root = engine.CreateObject("Root");
  std::vector<GameObject*> children;
  for (int i = 0; i < 6; ++i) {
    children.push_back(engine.CreateObject("Child" + std::to_string(i), root));
    children.back()->AddComponent<OrderProbe>()->tag = "c" + std::to_string(i);
    engine.CreateObject("Grandchild", children.back())->AddComponent<OrderProbe>()->tag = "g";
  }
  std::vector<Component*> alone;
  OrderProbe* firstKeeper = nullptr;
  for (int i = 0; i < 40; ++i) {
    GameObject* keeper = engine.CreateObject("Keeper" + std::to_string(i));
    alone.push_back(keeper->AddComponent<OrderProbe>());
    static_cast<OrderProbe*>(alone.back())->tag = "alone";
    OrderProbe* kept = keeper->AddComponent<OrderProbe>();
    kept->tag = "keeper" + std::to_string(i);
    if (!firstKeeper) firstKeeper = kept;
  }
  engine.RunFrames(1);
  ASSERT_EQ(Alive(), 92);

  // Within one frame: a child, then its parent's other child's component alone, then a
  // grandchild, then the root with everything under it, and most lone components.
  engine.scheduler().At(nullptr, Clock::Game, engine.time(), [&] {
    engine.Destroy(children[1]);
    engine.Destroy(children[2]->Components().front().get());
    engine.Destroy(children[3]->Child(0));
    engine.Destroy(root);
    for (std::size_t i = 0; i < 30; ++i) engine.Destroy(alone[i]);
  });
  engine.RunFrames(1);
  EXPECT_EQ(Alive(), 50);
  EXPECT_EQ(engine.Find("/Root"), nullptr);
  // The survivors still run in creation order, and are still found.
  std::vector<std::string> survivors;
  for (int i = 0; i < 40; ++i) {
    if (i >= 30) survivors.push_back("alone");
    survivors.push_back("keeper" + std::to_string(i));
  }
  EXPECT_EQ(Frame(), survivors);
  EXPECT_EQ(engine.FindObjectOfType<OrderProbe>(), firstKeeper);
}

struct StepCounter : Component {
  static void Bind(TypeBuilder<StepCounter>&) {}
  int fixedSteps = 0, updates = 0;
  void FixedUpdate() override { ++fixedSteps; }
  void Update() override { ++updates; }
};
RINGSIDE_REGISTER_COMPONENT(StepCounter)

// Covered (an ad over the game), game time stands: no fixed step, no game-time timer,
// while frames, posted work and real-time timers go on; uncovered, all goes on.
TEST_F(FrameOrderTest, ACoveredGameStandsWhileFramesAndRealTimeGoOn) {
  auto* counter = engine.CreateObject("Counter")->AddComponent<StepCounter>();
  engine.RunFrames(1);
  const int steps = counter->fixedSteps;
  bool gameTimer = false, realTimer = false, posted = false;
  engine.SetCovered(true);
  engine.scheduler().At(nullptr, Clock::Game, engine.time() + 0.5, [&] { gameTimer = true; });
  engine.scheduler().At(nullptr, Clock::Real, engine.unscaledTime() + 0.5,
                        [&] { realTimer = true; });
  engine.Post([&] { posted = true; });
  const int updates = counter->updates;
  engine.Advance(1);
  EXPECT_EQ(counter->fixedSteps, steps);
  EXPECT_FALSE(gameTimer);
  EXPECT_TRUE(realTimer);
  EXPECT_TRUE(posted);
  EXPECT_EQ(counter->updates, updates + 60);
  EXPECT_EQ(engine.timeScale(), 1);  // not the game's own time scale
  engine.SetCovered(false);
  engine.Advance(1);
  EXPECT_TRUE(gameTimer);
  EXPECT_EQ(counter->fixedSteps, steps + 60);
}

}  // namespace
}  // namespace ringside
