// Hooks, handles, destruction, copies, scenes, timers and routines, driven frame by
// frame; each test ends with nothing of the engine's timed work left alive.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/EngineAll.h"
#include "support/TempDir.h"

namespace ringside {
namespace {

using ringside::testing::TempDir;

// Components have no way to reach the test fixture, so their hooks write to this log. It is
// thread-local and outlives a single test, which is why the fixture clears it.
std::vector<std::string>& HookLog() {
  thread_local std::vector<std::string> log;
  return log;
}

// Writes "tag:Hook" for every hook the engine calls.
struct HookProbe : Component {
  static void Bind(TypeBuilder<HookProbe>& b) {
    b.Field("tag", &HookProbe::tag);
    // Invoke finds the operation by this string, so the timer test depends on it.
    b.Operation("Ping", &HookProbe::Ping);
  }
  std::string tag = "probe";
  // Not bound as a field, yet a copy made by Instantiate is expected to carry it: the copy test
  // sets it on the original and sees the copy destroy itself.
  bool destroyInAwake = false;
  void Note(const char* hook) { HookLog().push_back(tag + ":" + hook); }
  // Notes the hook before destroying, so the log shows Awake even for an object that ends itself
  // here.
  void Awake() override {
    Note("Awake");
    if (destroyInAwake) engine().Destroy(&gameObject());
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Ping() { Note("Ping"); }
};
RINGSIDE_REGISTER_COMPONENT(HookProbe)

// Holds references for the copy tests.
struct LinkHolder : Component {
  static void Bind(TypeBuilder<LinkHolder>& b) {
    b.Field("inner", &LinkHolder::inner);
    b.Field("innerProbe", &LinkHolder::innerProbe);
    b.Field("outer", &LinkHolder::outer);
  }
  // The copy test points inner and innerProbe into the copied tree, and outer at an object beyond
  // it, to tell the two kinds of reference apart.
  Ref<GameObject> inner;
  Ref<HookProbe> innerProbe;
  Ref<GameObject> outer;
};
RINGSIDE_REGISTER_COMPONENT(LinkHolder)

class EngineTest : public ::testing::Test {
 protected:
  // Entries from an earlier test on this thread would otherwise show up in the first TakeLog.
  EngineTest() { HookLog().clear(); }
  // The destructor body runs before the members are destroyed, so the engine can still be asked.
  // Only the fixture's engine is checked here, not those that tests make for themselves.
  ~EngineTest() override {
    // Like a timer world: whatever a test started has ended with its owner or its time.
    EXPECT_EQ(engine.scheduler().Pending(), 0u);
    EXPECT_EQ(engine.RoutineCount(), 0u);
  }
  // Empties the log as it returns it, so each expectation lists just the hooks since the previous
  // call.
  std::vector<std::string> TakeLog() { return std::exchange(HookLog(), {}); }
  // On an active object AddComponent runs Awake and OnEnable before it returns. A tag set
  // afterwards would leave "probe:Awake" in the log. The object takes ownership; the returned
  // pointer is for looking only.
  HookProbe* Probe(GameObject* object, std::string tag) {
    auto probe = std::make_unique<HookProbe>();
    probe->tag = std::move(tag);  // before it wakes
    return static_cast<HookProbe*>(object->AddComponent(std::move(probe)));
  }

  // Declared before the engine, which is constructed with it: members are built in this order and
  // destroyed in reverse, so the device outlives the engine.
  Device device;
  Engine engine{EngineConfig{}, Settings{}, device};
};

using Hooks = std::vector<std::string>;

TEST_F(EngineTest, HooksRunInTheirOrderOverALife) {
  GameObject* object = engine.CreateObject("A");
  Probe(object, "a");
  EXPECT_EQ(TakeLog(), (Hooks{"a:Awake", "a:OnEnable"}));
  // Start has not run yet at this point; it waits for the first frame, unlike Awake and OnEnable.
  engine.RunFrames(2);
  // Fixed steps come before the frame's updates; Start before both, once.
  EXPECT_EQ(TakeLog(),
            (Hooks{"a:Start", "a:FixedUpdate", "a:Update", "a:FixedUpdate", "a:Update"}));
  object->SetActive(false);
  // A frame spent inactive adds nothing to the log: no fixed step and no update.
  engine.RunFrames(1);
  object->SetActive(true);
  engine.RunFrames(1);
  engine.Destroy(object);
  engine.RunFrames(1);
  // Switching back on repeats OnEnable but neither Awake nor Start. Destroying an active object
  // disables it first, hence OnDisable before OnDestroy.
  EXPECT_EQ(TakeLog(), (Hooks{"a:OnDisable", "a:OnEnable", "a:FixedUpdate", "a:Update",
                              "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(EngineTest, AnInactiveObjectWakesWhenItFirstBecomesActive) {
  GameObject* parent = engine.CreateObject("Parent");
  parent->SetActive(false);
  // The child itself is active; only its parent keeps it asleep.
  GameObject* child = engine.CreateObject("Child", parent);
  Probe(child, "c");
  engine.RunFrames(1);
  EXPECT_TRUE(TakeLog().empty());
  parent->SetActive(true);
  // No frame has run since SetActive: the waking happens inside that call and reaches down to the
  // children.
  EXPECT_EQ(TakeLog(), (Hooks{"c:Awake", "c:OnEnable"}));
  // Destroyed while asleep: it never woke, so it gets no destroy hook either.
  GameObject* sleeper = engine.CreateObject("Sleeper", parent);
  // Here the parent is active and the object's own switch keeps it asleep. It goes off before the
  // probe is added, or the probe would wake at once.
  sleeper->SetActive(false);
  Probe(sleeper, "s");
  engine.Destroy(sleeper);
  EXPECT_TRUE(TakeLog().empty());
}

TEST_F(EngineTest, ACopyDestroyedInTheHookThatMadeItWasStillCreated) {
  GameObject* shelf = engine.CreateObject("Shelf");
  // Under an inactive shelf the original never wakes, so every entry in the log comes from a copy.
  // The copies are made without a parent and wake straight away.
  shelf->SetActive(false);
  GameObject* original = engine.CreateObject("Original", shelf);
  HookProbe* probe = Probe(original, "copy");
  std::size_t seenAtCreation = 0;
  // Runs inside a frame, with no owner and due at game time 0, so making and destroying both
  // happen in the middle of the engine's own work.
  engine.scheduler().At(nullptr, Clock::Game, 0, [&] {
    GameObject* copy = engine.Instantiate(*original);
    // Two entries by now means that Awake and OnEnable ran before Instantiate returned, not later
    // in the frame.
    seenAtCreation = HookLog().size();
    engine.Destroy(copy);
    // A second singleton: its copy destroys its own object while it is created.
    probe->destroyInAwake = true;
    probe->tag = "second";
    engine.Instantiate(*original);
  });
  engine.RunFrames(2);
  EXPECT_EQ(seenAtCreation, 2u);
  // The first copy was enabled, so it gets OnDisable and OnDestroy, but no Start. The second ended
  // during Awake: it was never enabled, so only OnDestroy follows.
  EXPECT_EQ(TakeLog(), (Hooks{"copy:Awake", "copy:OnEnable", "copy:OnDisable", "copy:OnDestroy",
                              "second:Awake", "second:OnDestroy"}));
}

TEST_F(EngineTest, HandlesGoEmptyTheMomentTheirTargetIsDestroyed) {
  GameObject* root = engine.CreateObject("Root");
  GameObject* child = engine.CreateObject("Child", root);
  Ref<GameObject> rootRef(root), childRef(child);
  Ref<HookProbe> probeRef(Probe(child, "c"));
  Ref<HookProbe> ownProbe(Probe(root, "r"));
  engine.Destroy(ownProbe.Get());  // a component alone
  EXPECT_FALSE(ownProbe);
  EXPECT_TRUE(rootRef);
  // The checks below come before any frame: handles to the object, its child and the child's
  // component must be empty as soon as Destroy returns.
  engine.Destroy(root);
  EXPECT_FALSE(rootRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(engine.Find("/Root"), nullptr);
  // Handles must stay empty after the frame too, when the destroyed objects are no longer kept.
  engine.RunFrames(1);
  EXPECT_FALSE(probeRef);
}

TEST_F(EngineTest, DestroyAfterADelayCountsGameTime) {
  GameObject* later = engine.CreateObject("Later");
  Ref<GameObject> ref(later);
  engine.Destroy(later, 0.5);
  // Game time adds up as 0.45, then nothing for two seconds at scale 0, then 0.05, which reaches
  // the delay of 0.5.
  engine.Advance(0.45);
  EXPECT_TRUE(ref);
  engine.SetTimeScale(0);
  engine.Advance(2);
  EXPECT_TRUE(ref) << "no game time passed";
  engine.SetTimeScale(1);
  engine.Advance(0.05);
  EXPECT_FALSE(ref);
}

TEST_F(EngineTest, WorkPostedForAnOwnerIsLeftUndoneOnceTheOwnerIsGone) {
  GameObject* kept = engine.CreateObject("Kept");
  GameObject* gone = engine.CreateObject("Gone");
  std::vector<std::string> ran;
  engine.Post(*kept, [&ran] { ran.push_back("kept"); });
  engine.Post(*gone, [&ran] { ran.push_back("gone"); });
  engine.Post([&ran] { ran.push_back("ownerless"); });
  // All three pieces of work are already queued; the owner is checked when the work is due to run,
  // not just when it is posted.
  engine.Destroy(gone);
  engine.RunFrames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"kept", "ownerless"}));
}

TEST_F(EngineTest, AnObjectDestroyedEarlyLeavesNoDelayedDestroyBehind) {
  GameObject* object = engine.CreateObject("Object");
  engine.Destroy(object, 10);
  // The immediate destroy must also cancel the ten-second timer. No frame runs before the check,
  // so the cancelling cannot wait for one.
  engine.Destroy(object);
  EXPECT_EQ(engine.scheduler().Pending(), 0u);
}

TEST_F(EngineTest, FindWalksPathsAndChildLooksUpPositions) {
  GameObject* root = engine.CreateObject("Root");
  GameObject* a = engine.CreateObject("A", root);
  GameObject* b = engine.CreateObject("B", root);
  GameObject* leaf = engine.CreateObject("Leaf", b);
  b->SetActive(false);
  EXPECT_EQ(engine.Find("/Root"), root);
  EXPECT_EQ(engine.Find("/Root/B/Leaf"), leaf) << "inactive objects are found too";
  // In turn: an empty path, no leading slash, no name, an unknown child, a step below a leaf, and
  // a child named as if it were a root.
  for (const char* missing : {"", "Root", "/", "/Root/C", "/Root/B/Leaf/More", "/Leaf"})
    EXPECT_EQ(engine.Find(missing), nullptr) << missing;
  EXPECT_EQ(root->Child(0), a);
  EXPECT_EQ(root->Child(1), b);
  // Positions past the end or below zero give null instead of failing. Valid ones follow the order
  // of creation.
  EXPECT_EQ(root->Child(2), nullptr);
  EXPECT_EQ(root->Child(-1), nullptr);
  engine.Destroy(a);
  // Still no frame since Destroy: the lookup by name must skip the child at once.
  EXPECT_EQ(root->FindChild("A"), nullptr);
  EXPECT_EQ(leaf->Path(), "/Root/B/Leaf");
}

TEST_F(EngineTest, ACopyPointsItsOwnReferencesAtItselfAndKeepsOutsideOnes) {
  GameObject* outside = engine.CreateObject("Outside");
  GameObject* original = engine.CreateObject("Panel");
  GameObject* part = engine.CreateObject("Part", original);
  HookProbe* partProbe = Probe(part, "part");
  auto* links = original->AddComponent<LinkHolder>();
  links->inner = part;
  links->innerProbe = partProbe;
  links->outer = outside;
  original->position = {1, 2, 3};

  // The copy is placed under the very object that outer refers to, so being the new parent must
  // not change that reference.
  GameObject* copy = engine.Instantiate(*original, outside);
  auto* copied = copy->GetComponent<LinkHolder>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copy->name(), "Panel");
  EXPECT_EQ(copy->position.y, 2);
  // References are matched by place in the tree: the original's Part is its first child, so the
  // copy's reference leads to the copy's first child, and innerProbe to the probe on it.
  EXPECT_EQ(copied->inner.Get(), copy->Child(0));
  EXPECT_EQ(copied->innerProbe.Get(), copy->Child(0)->GetComponent<HookProbe>());
  EXPECT_NE(copied->innerProbe.Get(), partProbe);
  EXPECT_EQ(copied->outer.Get(), outside);
  EXPECT_EQ(links->inner.Get(), part) << "the original is untouched";
}

TEST_F(EngineTest, ATemplateNeverWakesButItsCopiesDo) {
  TempDir content;
  std::filesystem::create_directories(content.path() / "prefabs");
  // The file's bare name, Card, is what PrefabTemplate is asked for below; the tag in the JSON
  // reaches the probe through its bound field.
  std::ofstream(content / "prefabs/Card.json")
      << R"({"name": "Card", "objects": [{"name": "Card", "components": [
             {"type": "HookProbe", "tag": "card"}]}]})";
  EngineConfig config;
  config.contentDir = content.str();
  Engine own(config, Settings{}, device);
  GameObject* card = own.PrefabTemplate("Card");
  ASSERT_NE(card, nullptr);
  own.RunFrames(1);
  EXPECT_TRUE(TakeLog().empty());
  GameObject* copy = own.Instantiate(*card);
  EXPECT_EQ(copy->name(), "Card");
  EXPECT_EQ(TakeLog(), (Hooks{"card:Awake", "card:OnEnable"}));
  // Makes the fixture's engine the current one again before the local engine is destroyed at the
  // end of the test.
  engine.MakeCurrent();
}

TEST_F(EngineTest, ObjectsMarkedToSurviveOutliveSceneLoads) {
  TempDir content;
  std::filesystem::create_directories(content.path() / "scenes");
  std::ofstream(content / "scenes/First.json") << R"({"name": "First", "objects": [
             {"name": "Keeper", "components": [{"type": "HookProbe", "tag": "keeper"}],
              "children": [{"name": "Inside"}]},
             {"name": "Local", "components": [{"type": "HookProbe", "tag": "local"}]}]})";
  std::ofstream(content / "scenes/Second.json")
      << R"({"name": "Second", "objects": [{"name": "Fresh"}]})";
  EngineConfig config;
  config.contentDir = content.str();
  config.buildScenes = {"First", "Second"};
  Engine own(config, Settings{}, device);
  // Loads the first entry of buildScenes, so Keeper and Local can be found without a frame in
  // between.
  own.StartApplication();
  Ref<GameObject> keeper(own.Find("/Keeper")), local(own.Find("/Local"));
  ASSERT_TRUE(keeper && local);
  own.DontDestroyOnLoad(own.Find("/Keeper/Inside"));  // a child takes its root along
  own.RunFrames(1);
  // Drops the hooks of waking and of the first frame, leaving the log to show what the scene
  // change alone causes.
  TakeLog();
  // Called between frames, the load takes effect before it returns; the checks below run no frame
  // first.
  own.LoadScene("Second");
  EXPECT_TRUE(keeper);
  EXPECT_FALSE(local);
  EXPECT_EQ(own.Find("/Keeper/Inside")->parent(), keeper.Get());
  EXPECT_NE(own.Find("/Fresh"), nullptr);
  EXPECT_EQ(own.ActiveScene()->name(), "Second");
  // The index is the place in buildScenes, counted from zero.
  EXPECT_EQ(own.ActiveScene()->buildIndex(), 1);
  EXPECT_EQ(TakeLog(), (Hooks{"local:OnDisable", "local:OnDestroy"}));
  own.RunFrames(1);
  // The survivor goes on as before: no second Awake, OnEnable or Start after the load.
  EXPECT_EQ(TakeLog(), (Hooks{"keeper:FixedUpdate", "keeper:Update"}));
  engine.MakeCurrent();
}

TEST_F(EngineTest, ASceneLoadAskedForDuringAFrameHappensAtItsEnd) {
  TempDir content;
  std::filesystem::create_directories(content.path() / "scenes");
  std::ofstream(content / "scenes/Only.json")
      << R"({"name": "Only", "objects": [{"name": "Thing"}]})";
  EngineConfig config;
  config.contentDir = content.str();
  config.buildScenes = {"Only"};
  Engine own(config, Settings{}, device);
  GameObject* caller = own.CreateObject("Caller");
  // Starts as true so that the test also fails if the callback never runs.
  bool foundDuringFrame = true;
  own.scheduler().At(nullptr, Clock::Game, 0, [&] {
    own.LoadScene(0);
    foundDuringFrame = own.Find("/Thing") != nullptr;
  });
  own.RunFrames(1);
  EXPECT_FALSE(foundDuringFrame);
  EXPECT_NE(own.Find("/Thing"), nullptr);
  (void)caller;
  // A name outside buildScenes is reported as the newest log entry and does not throw.
  own.LoadScene("Missing");
  EXPECT_EQ(own.log().EntriesFrom(0).back().text,
            "Scene 'Missing' couldn't be loaded because it is not in the build");
  engine.MakeCurrent();
}

TEST_F(EngineTest, TimersAndDelayedCallsEndWithTheirOwner) {
  GameObject* object = engine.CreateObject("Owner");
  HookProbe* owner = Probe(object, "owner");
  HookProbe* other = Probe(engine.CreateObject("Other"), "other");
  TakeLog();
  int fired = 0;
  engine.scheduler().At(owner, Clock::Game, 1.0, [&] { ++fired; });
  engine.scheduler().At(owner, Clock::Real, 1.0, [&] { ++fired; });
  engine.scheduler().At(owner, Clock::FixedStep, 30, [&] { ++fired; });
  owner->Invoke("Ping", 0.5);
  other->Invoke("Ping", 0.5);
  other->Invoke("NoSuchOperation", 0.5);
  // Three timers and one Invoke: delayed calls are counted with the scheduler's entries for their
  // component, while those of the other probe are not.
  EXPECT_EQ(engine.scheduler().PendingFor(owner), 4u);
  engine.Advance(0.25);
  // At 0.25 seconds neither the Invoke at 0.5 nor the timers at 1.0 are due, so nothing could have
  // fired yet. The advance by 2 then goes well past both.
  engine.Destroy(object);
  EXPECT_EQ(engine.scheduler().PendingFor(owner), 0u);
  engine.Advance(2);
  EXPECT_EQ(fired, 0);
  auto log = TakeLog();
  // Destroying one owner leaves the other's call in place, and Invoke runs it once without
  // repeating.
  EXPECT_EQ(std::count(log.begin(), log.end(), "other:Ping"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "owner:Ping"), 0);
  EXPECT_EQ(engine.log().EntriesFrom(0).back().text, "Invoke: no operation NoSuchOperation");
}

TEST_F(EngineTest, GameTimersStopWithTheTimeScaleAndRealOnesDoNot) {
  HookProbe* owner = Probe(engine.CreateObject("Owner"), "owner");
  std::vector<std::string> fired;
  engine.SetTimeScale(0);
  // At takes a point in time, not a delay, so each timer adds its half second to the present time
  // of its own clock.
  engine.scheduler().At(owner, Clock::Game, engine.time() + 0.5, [&] { fired.push_back("game"); });
  engine.scheduler().At(owner, Clock::Real, engine.unscaledTime() + 0.5,
                        [&] { fired.push_back("real"); });
  engine.Advance(1);
  EXPECT_EQ(fired, (std::vector<std::string>{"real"}));
  engine.SetTimeScale(1);
  // Game time stood still during the first advance, so the game timer still needs its full half
  // second. The real timer must not fire again.
  engine.Advance(0.5);
  EXPECT_EQ(fired, (std::vector<std::string>{"real", "game"}));
}

TEST_F(EngineTest, FixedStepsFollowTheirRateAndTheTimeScale) {
  struct Case {
    int frameRate, fixedRate;
    double timeScale, seconds;
    std::uint64_t frames, steps;
  };
  // Steps are seconds times scale times fixed rate: half speed for one second at 60 gives 30. At
  // 60 frames and 50 steps some frames have no step; at 30 frames and 60 steps each needs two on
  // average. The ten-second case would show rounding errors piling up.
  const Case cases[] = {
      {60, 60, 1.0, 1.0, 60, 60}, {60, 60, 1.0, 10.0, 600, 600}, {60, 50, 1.0, 1.0, 60, 50},
      {30, 60, 1.0, 1.0, 30, 60}, {60, 60, 0.5, 1.0, 60, 30},    {60, 60, 0.0, 1.0, 60, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.frameRate) + " fps, " + std::to_string(c.fixedRate) +
                 " steps/s, scale " + std::to_string(c.timeScale));
    EngineConfig config;
    config.frameRate = c.frameRate;
    config.fixedStepRate = c.fixedRate;
    // A new engine for each case, so its frame and step counts start from zero.
    Engine own(config, Settings{}, device);
    own.SetTimeScale(c.timeScale);
    own.Advance(c.seconds);
    EXPECT_EQ(own.frameCount(), c.frames);
    EXPECT_EQ(own.fixedStepCount(), c.steps);
    EXPECT_DOUBLE_EQ(own.unscaledTime(), c.seconds);
  }
  engine.MakeCurrent();
}

// Routines for the tests below: plain members, no reference parameters.
struct RoutineOwner : Component {
  static void Bind(TypeBuilder<RoutineOwner>&) {}
  // A local of this type shows when a routine's frame is destroyed, whether the routine finished
  // or was ended while waiting.
  struct Guard {
    std::vector<std::string>* events;
    ~Guard() { events->push_back("unwound"); }
  };
  std::vector<std::string> events;
  Routine GameWait() {
    Guard guard{&events};
    events.push_back("begin");
    WaitForSeconds wait{1.0};
    co_await wait;
    events.push_back("after game second");
  }
  Routine RealWait() {
    WaitForSecondsRealtime wait{1.0};
    co_await wait;
    events.push_back("after real second");
  }
  Routine Steps() {
    NextFrame next;
    co_await next;
    events.push_back("next frame");
    // The condition reads flag through this, so it must not be evaluated once the owner's memory
    // is gone.
    WaitUntil ready{[this] { return flag; }};
    co_await ready;
    events.push_back("flag");
  }
  bool flag = false;
  // Ends its own object, then waits on itself: nothing may look at it afterwards.
  Routine SelfDestruct() {
    Guard guard{&events};
    engine().Destroy(&gameObject());
    // The flag stays false in the test that uses this, so the wait could end only by being
    // dropped.
    WaitUntil never{[this] { return flag; }};
    co_await never;
    events.push_back("resumed after its end");
  }
  // The same with a timed wait, which would leave an entry in the scheduler if it were still set
  // up after the owner's end.
  Routine SelfDestructThenSleep() {
    engine().Destroy(&gameObject());
    WaitForSeconds wait{1.0};
    co_await wait;
    events.push_back("resumed after its end");
  }
};
RINGSIDE_REGISTER_COMPONENT(RoutineOwner)

TEST_F(EngineTest, RoutinesWaitOnTheirClockAndUnwindWithTheirOwner) {
  GameObject* object = engine.CreateObject("Routines");
  auto* owner = object->AddComponent<RoutineOwner>();
  engine.SetTimeScale(0);
  // StartRoutine runs the body up to its first wait before it returns, so "begin" is logged here.
  owner->StartRoutine(owner->GameWait());
  owner->StartRoutine(owner->RealWait());
  // At scale 0 only real time passes, so RealWait finishes while GameWait remains as the one
  // routine counted below.
  engine.Advance(1.5);
  EXPECT_EQ(owner->events, (std::vector<std::string>{"begin", "after real second"}));
  EXPECT_EQ(engine.RoutineCount(), 1u);
  engine.SetTimeScale(1);
  engine.Advance(0.5);
  EXPECT_EQ(owner->events.size(), 2u) << "game time only began to pass";
  engine.Advance(0.5);
  // "unwound" comes last because the guard is destroyed only when the body has finished.
  EXPECT_EQ(owner->events, (std::vector<std::string>{"begin", "after real second",
                                                     "after game second", "unwound"}));

  owner->events.clear();
  owner->StartRoutine(owner->GameWait());
  // Kept for reading after Destroy: the component's memory remains until a frame runs, and none
  // does before the check.
  std::vector<std::string>* events = &owner->events;
  engine.Advance(0.5);
  std::vector<std::string> seen;
  // Moves "begin" out, so whatever is in events afterwards was written by Destroy.
  owner->events.swap(seen);
  engine.Destroy(object);  // mid-wait: the frame goes, its locals' destructors run
  EXPECT_EQ(seen, (std::vector<std::string>{"begin"}));
  EXPECT_EQ(*events, (std::vector<std::string>{"unwound"}));
  EXPECT_EQ(engine.RoutineCount(), 0u);
  EXPECT_EQ(engine.scheduler().Pending(), 0u);
}

TEST_F(EngineTest, RoutinesWaitForTheNextFrameAndForConditions) {
  auto* owner = engine.CreateObject("Routines")->AddComponent<RoutineOwner>();
  owner->StartRoutine(owner->Steps());
  // Steps waits before it logs anything, so starting it leaves no trace until a frame has run.
  EXPECT_TRUE(owner->events.empty());
  engine.RunFrames(1);
  EXPECT_EQ(owner->events, (std::vector<std::string>{"next frame"}));
  // With the flag still false, three more frames must not resume the routine.
  engine.RunFrames(3);
  EXPECT_EQ(owner->events.size(), 1u);
  owner->flag = true;
  engine.RunFrames(1);
  EXPECT_EQ(owner->events, (std::vector<std::string>{"next frame", "flag"}));
}

TEST_F(EngineTest, DestroyingTheOwnerEndsARoutineWaitingOnACondition) {
  GameObject* object = engine.CreateObject("Routines");
  auto* owner = object->AddComponent<RoutineOwner>();
  owner->StartRoutine(owner->Steps());
  // The first frame ends the NextFrame wait, so the routine is waiting on its condition by the
  // time the owner is destroyed.
  engine.RunFrames(2);
  engine.Destroy(object);
  engine.RunFrames(2);
  EXPECT_EQ(engine.RoutineCount(), 0u);
}

TEST_F(EngineTest, ARoutineThatEndsItsOwnerLeavesNoWaitBehind) {
  GameObject* first = engine.CreateObject("First");
  auto* owner = first->AddComponent<RoutineOwner>();
  owner->StartRoutine(owner->SelfDestruct());
  // Destroy inside the body does not cut it off there; it runs on to the wait, where its frame is
  // dropped. Hence "unwound" without the line after the wait.
  EXPECT_EQ(owner->events, (std::vector<std::string>{"unwound"}));
  GameObject* second = engine.CreateObject("Second");
  auto* sleeper = second->AddComponent<RoutineOwner>();
  sleeper->StartRoutine(sleeper->SelfDestructThenSleep());
  EXPECT_EQ(engine.RoutineCount(), 0u);
  EXPECT_EQ(engine.scheduler().Pending(), 0u);
  engine.RunFrames(120);  // the owners' memory is gone after the first frame
}

}  // namespace
}  // namespace ringside
