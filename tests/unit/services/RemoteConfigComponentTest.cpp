/*
 * Runs the application with the shipped settings and follows remote configuration values from a
 * document or the backend into the priority arrays of the ads container. A launched component
 * checks its dependencies, fetches after 1.5 seconds, and on completion copies the values active
 * at that moment before activating the fetched ones. New values therefore reach the arrays one
 * completion later, which is why many tests destroy the component and launch it again. The log
 * lines are compared too, since they show how far a completion got. A last test covers the single
 * analytics front.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <limits>
#include <thread>

#include "Application.h"
#include "ServicesTestSupport.h"
#include "ads/AdsIdsContainer.h"
#include "platform/engine/EngineAll.h"
#include "platform/services/Analytics.h"
#include "platform/services/ServicesBackend.h"
#include "services/FireBaseAnalytics.h"
#include "services/MyFireBaseRemoteConfig.h"

namespace ringside {
namespace {

using testing::TempDir;
using testing::WriteText;

constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
constexpr auto kMin = std::numeric_limits<std::int32_t>::min();

// Converting a double outside the range of the integer type, or NaN, is undefined behaviour in
// C++, so ToPriority has to settle those cases itself. 2147483647.9 is the edge: it is above the
// largest value, yet its whole part still fits.
TEST(RemoteConfigPriorityTest, TruncatesTowardZeroSaturatesAndTurnsNaNToZero) {
  struct Case {
    double value;
    std::int32_t expected;
  };
  const Case cases[] = {{2.7, 2},
                        {-0.5, 0},
                        {-2.7, -2},
                        {7, 7},
                        {1e12, kMax},
                        {-1e12, kMin},
                        {2147483647.9, kMax},
                        {std::numeric_limits<double>::quiet_NaN(), 0},
                        {std::numeric_limits<double>::infinity(), kMax}};
  for (const Case& c : cases)
    EXPECT_EQ(MyFireBaseRemoteConfig::ToPriority(c.value), c.expected) << c.value;
}

// The shipped settings over a data folder and a remote document of the test's own, with
// the container and the remote configuration component made in code.
class RemoteConfigComponentTest : public ::testing::Test {
 protected:
  // Reads the shipped settings from the folder named by RINGSIDE_CONTENT, or from "content" under
  // the working directory, and redirects the remote source to a file in the temporary folder. The
  // document's values differ from the built-in defaults, so the arrays reveal which of the two
  // sets was copied.
  void SetUp() override {
    const char* content = std::getenv("RINGSIDE_CONTENT");
    settings = Settings::LoadFile(std::string(content ? content : "content") + "/settings.json");
    settings.Set("services.remoteConfig.source", "file:" + dir.File("remote.json"));
    WriteText(dir.File("remote.json"), R"({"ad_priority_zero": 0, "ad_priority_one": 1,
        "ad_priority_two": 2, "rewarded_ad_priority_zero": 2, "rewarded_ad_priority_one": 1,
        "rewarded_ad_priority_two": 0, "banner_ad_priority_zero": 0,
        "banner_ad_priority_one": 1, "show_ads_flag": true})");
  }
  void TearDown() override {
    if (app) app->Quit();
  }

  // A run of the application: the container lives on, the component comes with Launch.
  void StartApplication() {
    if (app) app->Quit();
    // The old run is destroyed before the new one is built, because both use the same data folder.
    // Assigning the new object directly would construct it while the old one still existed.
    app.reset();
    app = std::make_unique<Application>(settings, dir.path().string(), device);
    app->Begin();
    GameObject* ads = engine().CreateObject("Ads");
    container = ads->AddComponent<AdsIdsContainer>();
    engine().DontDestroyOnLoad(ads);
    // Taken after the application has begun, so Lines() leaves out its startup messages.
    logStart = LogSize();
  }
  // Points `remote` at the new component. A test that wants a fresh launch destroys the previous
  // object first, since the old pointer is overwritten here.
  MyFireBaseRemoteConfig* Launch() {
    remote = engine().CreateObject("Remote")->AddComponent<MyFireBaseRemoteConfig>();
    return remote;
  }
  // Until the fetch that starts 1.5 seconds after the component has completed.
  void RunThroughFetch() { engine().Advance(1.6); }

  Engine& engine() { return app->engine(); }
  // The backend belongs to the device rather than to one application run, so tests can set values
  // and outcomes before StartApplication and the run will meet them.
  ServicesBackend& backend() { return *ServicesBackend::For(device, settings); }
  // Flattens the three arrays in a fixed order: positions 0 to 2 are the ads priorities, 3 to 5
  // the rewarded ones, 6 and 7 the banner ones. The expected lists below are read the same way.
  std::vector<int> Arrays() const {
    std::vector<int> all;
    for (auto& e : container->adsPriorityArray) all.push_back(e.load());
    for (auto& e : container->rewardedAdsPriorityArray) all.push_back(e.load());
    for (auto& e : container->bannerAdsPriorityArray) all.push_back(e.load());
    return all;
  }
  // The log as "[level] text", from entry `from` on (by default: since the run began).
  std::vector<std::string> Lines() { return Lines(logStart); }
  std::vector<std::string> Lines(std::size_t from) {
    std::vector<std::string> lines;
    for (const LogEntry& e : engine().log().EntriesFrom(from)) lines.push_back(Log::Format(e));
    return lines;
  }
  std::size_t LogSize() { return engine().log().Size(); }

  // Members are destroyed in reverse order, so the application goes before the device, settings
  // and folder it was built on.
  TempDir dir;
  Settings settings;
  Device device;
  std::unique_ptr<Application> app;
  AdsIdsContainer* container = nullptr;
  MyFireBaseRemoteConfig* remote = nullptr;
  std::size_t logStart = 0;
};

TEST_F(RemoteConfigComponentTest, FirstLaunchCopiesTheDefaultsAndTheNextCompletionTheFetched) {
  StartApplication();
  Launch();
  // The status before the check has completed.
  EXPECT_EQ(remote->dependencyStatus.load(), DependencyStatus::UnavailableOther);
  RunThroughFetch();
  EXPECT_EQ(remote->dependencyStatus.load(), DependencyStatus::Available);
  // These are the defaults, not the document: the fetch has succeeded, but its values are
  // activated after the copy.
  EXPECT_EQ(Arrays(), (std::vector<int>{1, 2, 0, 1, 2, 0, 1, 0}));
  EXPECT_TRUE(container->ShowAdsFlag.load());
  // The fetch starts 1.5 seconds into the run and the log prints whole seconds, hence 00:00:01.
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{"[error] Initialized: Available", "[info] Fetching data...",
                                      "[error] Fetch completed successfully!",
                                      "[info] Remote data loaded and ready (last fetch time "
                                      "2024-01-01 00:00:01)."}));

  // The component does not survive a scene change; the next one copies what the first
  // completion activated.
  engine().Destroy(&remote->gameObject());
  Launch();
  RunThroughFetch();
  EXPECT_EQ(Arrays(), (std::vector<int>{0, 1, 2, 2, 1, 0, 0, 1}));

  // Activated values survive a restart.
  StartApplication();
  Launch();
  RunThroughFetch();
  EXPECT_EQ(Arrays(), (std::vector<int>{0, 1, 2, 2, 1, 0, 0, 1}));
}

TEST_F(RemoteConfigComponentTest, RemoteValuesAreConvertedAndStoredWithoutARangeCheck) {
  // Values set on the backend take precedence over the document, key by key; keys not set here
  // keep the document's value.
  backend().SetValue("ad_priority_zero", 2.7);
  backend().SetValue("ad_priority_one", -0.5);
  backend().SetValue("ad_priority_two", 1e12);
  backend().SetValue("rewarded_ad_priority_zero", "NaN");
  backend().SetValue("banner_ad_priority_zero", 7);
  backend().SetValue("show_ads_flag", false);
  StartApplication();
  Launch();
  RunThroughFetch();  // copies the defaults, activates the remote values
  engine().Destroy(&remote->gameObject());
  Launch();
  RunThroughFetch();
  // 2.7 is cut to 2, -0.5 to 0, 1e12 is held at the largest integer and "NaN" becomes 0. The 7
  // goes in unchanged although the document's priorities end at 2. Positions 4, 5 and 7 come from
  // the document.
  EXPECT_EQ(Arrays(), (std::vector<int>{2, 0, kMax, 0, 1, 0, 7, 1}));
  EXPECT_FALSE(container->ShowAdsFlag.load());
}

TEST_F(RemoteConfigComponentTest, AnUnreadableValueEndsTheCopyAtItsKey) {
  StartApplication();
  Launch();
  RunThroughFetch();
  backend().SetValue("ad_priority_zero", 2);
  backend().SetValue("rewarded_ad_priority_zero", 0);
  // A text that is not a number: reading it as a double raises, and the copy stops there.
  backend().SetValue("rewarded_ad_priority_one", "two");
  engine().Advance(10);  // the cached values expire
  engine().Destroy(&remote->gameObject());
  Launch();
  RunThroughFetch();  // still copies the first fetch's values, activates the new ones
  // Marks the log before the third launch, whose completion is the first to copy the new values.
  std::size_t from = LogSize();
  engine().Destroy(&remote->gameObject());
  Launch();
  RunThroughFetch();
  // The first four positions hold the new values 2, 1, 2, 0. The copy fails at the fifth key, so
  // the remaining ones keep what the second launch stored: 1, 0, 0, 1.
  EXPECT_EQ(Arrays(), (std::vector<int>{2, 1, 2, 0, 1, 0, 0, 1}));
  // The log stops after the start of the fetch, because the failed read also ends the completion
  // before its success lines.
  EXPECT_EQ(Lines(from), (std::vector<std::string>{"[error] Initialized: Available",
                                                   "[info] Fetching data..."}));
}

// A hostile document (nested 60,000 deep, far under the size cap) fails the fetch with the
// usual lines and one naming the source; nothing is copied and the game goes on.
TEST_F(RemoteConfigComponentTest, ADocumentNestedTooDeepFailsWithItsReasonAndTheGameGoesOn) {
  WriteText(dir.File("remote.json"),
            "{\"a\": " + std::string(60000, '[') + std::string(60000, ']') + "}");
  StartApplication();
  // The container's initial values, taken before a component exists, to show afterwards that the
  // failed fetch changed none of them.
  const std::vector<int> before = Arrays();
  Launch();
  RunThroughFetch();
  EXPECT_EQ(Arrays(), before);
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{
                "[error] Initialized: Available", "[info] Fetching data...",
                "[info] Fetch encountered an error.", "[info] Fetch failed for unknown reason",
                "[warning] Remote configuration: file:" + dir.File("remote.json") +
                    ": nested deeper than 100 levels"}));
  // Keeps the main loop running for another 2 seconds to show that the failure does not surface
  // later.
  engine().Advance(2);
}

TEST_F(RemoteConfigComponentTest, CanceledAndFaultedFetchesCopyNothingButReportTheLastFetch) {
  // Set before the start, so it applies to the first fetch of the run.
  backend().SetNextFetch(FetchOutcome::Faulted);
  StartApplication();
  Launch();
  RunThroughFetch();
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{"[error] Initialized: Available", "[info] Fetching data...",
                                      "[info] Fetch encountered an error."}));

  backend().SetNextFetch(FetchOutcome::Ok);
  engine().Destroy(&remote->gameObject());
  Launch();
  RunThroughFetch();
  // A mark found in neither the defaults nor the document. If it is still there after the canceled
  // fetch, nothing was copied.
  container->adsPriorityArray[0].store(5);
  backend().SetNextFetch(FetchOutcome::Canceled);
  std::size_t from = LogSize();
  engine().Destroy(&remote->gameObject());
  Launch();
  RunThroughFetch();
  EXPECT_EQ(container->adsPriorityArray[0].load(), 5);
  // A canceled fetch keeps the information of the earlier good one. That fetch started 1.5 seconds
  // after the 1.6 of the first launch, at 3.1, printed as 00:00:03.
  EXPECT_EQ(Lines(from),
            (std::vector<std::string>{"[error] Initialized: Available", "[info] Fetching data...",
                                      "[info] Fetch canceled.",
                                      "[info] Remote data loaded and ready (last fetch time "
                                      "2024-01-01 00:00:03)."}));

  backend().SetNextFetch(FetchOutcome::Throttled);
  from = LogSize();
  engine().Destroy(&remote->gameObject());
  Launch();
  RunThroughFetch();
  // This fetch starts at about 6.3 seconds (three runs of 1.6 plus 1.5), and the block is reported
  // to last one hour from then: 01:00:06.
  EXPECT_EQ(Lines(from),
            (std::vector<std::string>{"[error] Initialized: Available", "[info] Fetching data...",
                                      "[info] Fetch encountered an error.",
                                      "[info] Fetch throttled until 2024-01-01 01:00:06"}));
}

TEST_F(RemoteConfigComponentTest, ASlowDependencyCheckLetsTheFetchStartBeforeTheDefaults) {
  // The check takes 2.0 seconds, longer than the 1.5 before the fetch, so the two log lines come
  // in reverse order and the completion finds no installed defaults.
  backend().SetDependencies({DependencyStatus::Available, 2.0});
  StartApplication();
  Launch();
  engine().Advance(2.1);
  // No defaults yet and nothing active: the copy ends at the first key.
  EXPECT_EQ(Arrays(), (std::vector<int>{1, 0, 2, 1, 0, 2, 1, 0}));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"[info] Fetching data...",
                                               "[error] Initialized: Available"}));
}

TEST_F(RemoteConfigComponentTest, AFailedDependencyCheckInstallsNoDefaults) {
  backend().SetDependencies({DependencyStatus::UnavilableMissing, 0});
  StartApplication();
  Launch();
  RunThroughFetch();
  EXPECT_EQ(remote->dependencyStatus.load(), DependencyStatus::UnavilableMissing);
  // The fetch is started despite the failed check. With no defaults and nothing active, its
  // completion ends at the first key, so no success line follows.
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "[error] Could not resolve all Firebase dependencies: UnavilableMissing",
                         "[info] Fetching data..."}));
}

// Completions running free beside the main thread: a reader keeps reading the arrays
// while fetch completions write them (run it under the thread sanitizer).
TEST_F(RemoteConfigComponentTest, AReaderThreadSeesWholeElementsWhileCompletionsWrite) {
  // Completions then run on their own thread instead of waiting for the main one, which makes the
  // array elements shared between threads.
  settings.Set("services.synchronizeCompletions", false);
  StartApplication();
  Launch();
  RunThroughFetch();
  std::atomic<bool> done{false};
  std::atomic<long> reads{0};
  std::thread reader([&] {
    // The do-while guarantees at least one full pass, whenever `done` is set.
    do {
      for (auto& e : container->adsPriorityArray) {
        int v = e.load();
        // Initial values, defaults and fetched values of this array all lie between 0 and 2, so
        // another number would mean a half-written element.
        EXPECT_TRUE(v >= 0 && v <= 2) << v;
      }
      (void)container->ShowAdsFlag.load();
      reads.fetch_add(1);
    } while (!done.load());
  });
  while (reads.load() == 0) std::this_thread::yield();
  for (int round = 0; round < 20; ++round) {
    backend().SetValue("ad_priority_zero", round % 3);
    // Calls the fetch directly, without a new component or the 1.5-second delay, and two frames
    // follow for its completion to get through.
    remote->FetchFireBase();
    engine().RunFrames(2);
  }
  done.store(true);
  // Joined before the function returns, because the thread uses local variables by reference.
  reader.join();
}

TEST_F(RemoteConfigComponentTest, ASecondAnalyticsFrontDestroysItselfAndEventsGoThroughTheFirst) {
  StartApplication();
  GameObject* first = engine().CreateObject("Analytics");
  first->AddComponent<FireBaseAnalytics>();
  GameObject* second = engine().CreateObject("Analytics");
  second->AddComponent<FireBaseAnalytics>();
  // The first component to appear keeps the shared place; the later one takes its whole object
  // away with it.
  EXPECT_EQ(FireBaseAnalytics::Instance(), first->GetComponent<FireBaseAnalytics>());
  EXPECT_TRUE(second->IsDestroyed());
  FireBaseAnalytics::Instance()->LevelCompleted(3);
  auto last = engine().services().Get<Analytics>()->LastEvent();
  // Guards the reads below, which need an event to have been recorded.
  ASSERT_TRUE(last);
  EXPECT_EQ(last->name, "level_up");
  EXPECT_EQ(last->parameter, "score");
  EXPECT_EQ(last->value, 3);
}

}  // namespace
}  // namespace ringside
