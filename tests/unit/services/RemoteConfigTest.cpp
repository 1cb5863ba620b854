/*
 * Tests the remote configuration client on its own, with a file as the source, a clock set by the
 * test and completions pumped by hand. The path checked is fetch, activate, read: fetched values
 * wait until Activate, and both sets are kept in a cache file that a new client reads at
 * construction. Around it stand the rules for expiry, throttling, size and nesting limits, damaged
 * caches and leftover temporary files. Value parsing, dependency names, task continuations and the
 * dependency check have tests of their own.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <thread>

#include "ServicesTestSupport.h"
#include "platform/services/CompletionThread.h"
#include "platform/services/DependencyStatus.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/ServiceApp.h"

namespace ringside {
namespace {

using testing::ReadText;
using testing::TempDir;
using testing::WriteText;

TEST(DependencyStatusTest, NamesAsTheServicesSpellThemAndParseByNameOrNumber) {
  EXPECT_EQ(DependencyStatusName(DependencyStatus::UnavilableMissing), "UnavilableMissing");
  EXPECT_EQ(DependencyStatusName(DependencyStatus::UnavailableUpdaterequired),
            "UnavailableUpdaterequired");
  EXPECT_EQ(ParseDependencyStatus("UnavailableOther"), DependencyStatus::UnavailableOther);
  EXPECT_EQ(ParseDependencyStatus("3"), DependencyStatus::UnavilableMissing);
  // Names are matched exactly as the enumeration spells them, so this spelling is not recognised.
  // The numbers 8 and -1 below lie outside the enumeration and give no value either, rather than
  // an invalid status.
  EXPECT_EQ(ParseDependencyStatus("UnavailableMissing"), std::nullopt);
  EXPECT_EQ(ParseDependencyStatus("8"), std::nullopt);
  EXPECT_EQ(ParseDependencyStatus("-1"), std::nullopt);
}

TEST(ConfigValueTest, ReadsNumbersAndBooleansOrRaises) {
  // Builds a value as if it had come from the server, so the reads below test conversion alone.
  auto remote = [](nlohmann::json v) {
    return ConfigValue("k", std::move(v), ValueSource::Remote);
  };
  EXPECT_DOUBLE_EQ(remote(2.7).DoubleValue(), 2.7);
  EXPECT_DOUBLE_EQ(remote("-0.5").DoubleValue(), -0.5);
  EXPECT_DOUBLE_EQ(remote(7).DoubleValue(), 7.0);
  EXPECT_TRUE(std::isnan(remote("NaN").DoubleValue()));
  // Too large for a double, so it reads as infinity instead of raising; "NaN" is accepted in the
  // same way. Callers that need an integer must handle both.
  EXPECT_TRUE(std::isinf(remote("1e400").DoubleValue()));
  // The whole text has to be a number: "2 " fails for its trailing space. The boolean true is not
  // taken as 1 either.
  for (const nlohmann::json& bad : {nlohmann::json("two"), nlohmann::json(""), nlohmann::json(true),
                                    nlohmann::json::array({1}), nlohmann::json("2 ")})
    EXPECT_THROW(remote(bad).DoubleValue(), RemoteValueError) << bad.dump();

  EXPECT_FALSE(remote(false).BooleanValue());
  EXPECT_TRUE(remote("TRUE").BooleanValue());
  EXPECT_FALSE(remote("off").BooleanValue());
  EXPECT_TRUE(remote(1).BooleanValue());
  // Among numbers, 1 reads as true, but 2 and 0.5 are refused rather than treated as non-zero.
  for (const nlohmann::json& bad :
       {nlohmann::json("maybe"), nlohmann::json(2), nlohmann::json(0.5)})
    EXPECT_THROW(remote(bad).BooleanValue(), RemoteValueError) << bad.dump();

  // A key with neither an active value nor a default cannot be read at all.
  ConfigValue none("missing", nullptr, ValueSource::Static);
  EXPECT_THROW(none.DoubleValue(), RemoteValueError);
  EXPECT_THROW(none.BooleanValue(), RemoteValueError);
}

// A client over a file source, its clock moved by hand and its completions pumped by hand.
class RemoteConfigTest : public ::testing::Test {
 protected:
  // Short limits keep the arithmetic simple: at most 3 fetches within 100 seconds. A test that
  // changes the options afterwards has to call Make again, because the client receives them at
  // construction.
  void SetUp() override {
    WriteText(Source(), R"({"ad_priority_zero": 2, "show_ads_flag": false})");
    options.source = "file:" + Source();
    options.cachePath = dir.File("cache.json");
    options.throttleWindowSeconds = 100;
    options.throttleCount = 3;
    Make();
  }
  void TearDown() override { completions->Stop(); }

  // Replaces the client while keeping the cache file, which is how the tests imitate a restart.
  // The old completion thread is stopped first. The clock callback reads `now` at call time, so a
  // test moves time by assigning to it.
  void Make() {
    if (completions) completions->Stop();
    completions = std::make_shared<CompletionThread>();
    client = std::make_shared<RemoteConfig>(
        options, completions, backend, [this] { return now; },
        [this](const std::string& text) { errors.push_back(text); });
  }
  std::string Source() const { return dir.File("remote.json"); }
  // Runs the fetch to its end, as the next frame would.
  ServiceTask<void> Fetch(double expiry = 10) {
    ServiceTask<void> task = client->FetchAsync(expiry);
    completions->Pump(now, true);
    return task;
  }

  TempDir dir;
  RemoteConfigOptions options;
  std::shared_ptr<ServicesBackend> backend = std::make_shared<ServicesBackend>();
  std::shared_ptr<CompletionThread> completions;
  std::shared_ptr<RemoteConfig> client;
  double now = 0;
  // Collects the lines the client reports through its error callback.
  std::vector<std::string> errors;
};

TEST_F(RemoteConfigTest, FetchedValuesServeReadsOnlyOnceActivated) {
  client->SetDefaults({{"ad_priority_zero", 1}, {"show_ads_flag", true}});
  now = 5;
  ServiceTask<void> fetch = Fetch();
  ASSERT_TRUE(fetch.IsCompletedSuccessfully()) << fetch.Error();
  // The document holds 2, but until Activate the read falls back to the default of 1.
  EXPECT_EQ(client->GetValue("ad_priority_zero").DoubleValue(), 1);
  EXPECT_EQ(client->GetValue("ad_priority_zero").Source(), ValueSource::Default);
  ConfigInfo info = client->Info();
  EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Success);
  EXPECT_EQ(info.fetchTime.ToString(), "2024-01-01 00:00:05");

  EXPECT_TRUE(client->Activate());
  EXPECT_FALSE(client->Activate());  // nothing newer
  EXPECT_EQ(client->GetValue("ad_priority_zero").DoubleValue(), 2);
  EXPECT_FALSE(client->GetValue("show_ads_flag").BooleanValue());
  EXPECT_TRUE(errors.empty());
}

TEST_F(RemoteConfigTest, OfflineAFetchThatNeedsTheServerFailsAndRecoversOnline) {
  bool online = false;
  // Reads the local flag on each call, so the test can switch the connection without building a
  // new client.
  options.reachable = [&online] { return online; };
  Make();
  ServiceTask<void> offline = Fetch();
  EXPECT_TRUE(offline.IsFaulted());
  EXPECT_EQ(client->Info().lastFetchStatus, LastFetchStatus::Failure);
  EXPECT_EQ(client->Info().lastFetchFailureReason, FetchFailureReason::Error);
  online = true;
  ASSERT_TRUE(Fetch().IsCompletedSuccessfully());
  // Values young enough come from the cache: no server needed.
  online = false;
  // The values are 5 seconds old and the expiry is 10, so the fetch succeeds without asking
  // whether the server can be reached.
  now = 5;
  EXPECT_TRUE(Fetch().IsCompletedSuccessfully());
  EXPECT_EQ(client->Info().lastFetchStatus, LastFetchStatus::Success);
}

TEST_F(RemoteConfigTest, ValuesYoungerThanTheExpiryAreNotFetchedAgain) {
  Fetch();
  WriteText(Source(), R"({"ad_priority_zero": 9})");
  // At 9.9 seconds the first values are still young enough, so the new text is not read. At
  // exactly 10 they have expired, and the fetch below picks up the 9.
  now = 9.9;
  Fetch();
  client->Activate();
  EXPECT_EQ(client->GetValue("ad_priority_zero").DoubleValue(), 2);
  now = 10;
  Fetch();
  client->Activate();
  EXPECT_EQ(client->GetValue("ad_priority_zero").DoubleValue(), 9);
}

TEST_F(RemoteConfigTest, TooManyFetchesInTheWindowAreThrottled) {
  // Three fetches at 0, 10 and 20 use up the allowance; the expiry of 0 stops the cache from
  // answering them.
  for (now = 0; now < 30; now += 10) ASSERT_TRUE(Fetch(0).IsCompletedSuccessfully());
  now = 50;
  ServiceTask<void> throttled = Fetch(0);
  EXPECT_TRUE(throttled.IsFaulted());
  ConfigInfo info = client->Info();
  EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure);
  EXPECT_EQ(info.lastFetchFailureReason, FetchFailureReason::Throttled);
  EXPECT_DOUBLE_EQ(info.throttledEndTime.seconds, 100);  // the oldest fetch leaves the window
  // The refused fetch at 50 does not replace the time of the last successful one.
  EXPECT_DOUBLE_EQ(info.fetchTime.seconds, 20);
  // At exactly 100 the fetch made at 0 no longer counts, which leaves room for one more.
  now = 100;
  EXPECT_TRUE(Fetch(0).IsCompletedSuccessfully());
}

// A count of 0 lets no fetch reach the source: each is throttled for a window from now.
TEST_F(RemoteConfigTest, ACountOfZeroThrottlesEveryFetch) {
  options.throttleCount = 0;
  Make();
  now = 7;
  EXPECT_TRUE(Fetch(0).IsFaulted());
  EXPECT_EQ(client->Info().lastFetchFailureReason, FetchFailureReason::Throttled);
  // No earlier fetch exists to count from, so the block runs from now: 7 + 100 = 107.
  EXPECT_DOUBLE_EQ(client->Info().throttledEndTime.seconds, 107);
}

TEST_F(RemoteConfigTest, BackendOutcomesAndTheLastFetchInformation) {
  // A good fetch at 3, whose time must stay in the information through the cases below.
  now = 3;
  Fetch();
  struct Case {
    FetchOutcome outcome;
    TaskStatus task;
    LastFetchStatus status;
    FetchFailureReason reason;
  };
  // Canceled and faulted operations leave the information of the earlier fetch.
  const Case cases[] = {
      {FetchOutcome::Canceled, TaskStatus::Canceled, LastFetchStatus::Success,
       FetchFailureReason::Invalid},
      {FetchOutcome::Faulted, TaskStatus::Faulted, LastFetchStatus::Success,
       FetchFailureReason::Invalid},
      {FetchOutcome::Failed, TaskStatus::Faulted, LastFetchStatus::Failure,
       FetchFailureReason::Error},
      {FetchOutcome::Throttled, TaskStatus::Faulted, LastFetchStatus::Failure,
       FetchFailureReason::Throttled},
      {FetchOutcome::Pending, TaskStatus::Completed, LastFetchStatus::Pending,
       FetchFailureReason::Throttled},
  };
  for (const Case& c : cases) {
    backend->SetNextFetch(c.outcome);
    // The clock runs from 4 to 8, within 10 seconds of the good fetch, so these outcomes take
    // effect even though the cached values are still young.
    now += 1;
    ServiceTask<void> task = Fetch();
    ConfigInfo info = client->Info();
    EXPECT_EQ(task.Status(), c.task) << static_cast<int>(c.outcome);
    EXPECT_EQ(info.lastFetchStatus, c.status) << static_cast<int>(c.outcome);
    EXPECT_EQ(info.lastFetchFailureReason, c.reason) << static_cast<int>(c.outcome);
    EXPECT_DOUBLE_EQ(info.fetchTime.seconds, 3);
  }
  // The throttled case is the fourth, run at 7, so its block ends at 107; the pending one after it
  // leaves that time alone.
  EXPECT_DOUBLE_EQ(client->Info().throttledEndTime.seconds, 7 + options.throttleWindowSeconds);
}

TEST_F(RemoteConfigTest, AnUnreadableSourceFaultsTheFetch) {
  // The second text is valid JSON, but the document has to be an object at the top.
  for (const char* text : {"not json", "[1, 2]"}) {
    WriteText(Source(), text);
    now += 20;
    ServiceTask<void> task = Fetch();
    EXPECT_TRUE(task.IsFaulted()) << text;
    EXPECT_EQ(client->Info().lastFetchFailureReason, FetchFailureReason::Error);
  }
  options.source = "file:" + dir.File("absent.json");
  Make();
  EXPECT_TRUE(Fetch().IsFaulted());
}

// The size limit comes first: a source that never ends (a device) is refused, not held.
TEST_F(RemoteConfigTest, AFileSourceOverTheSizeLimitIsRefusedBeforeItIsRead) {
  WriteText(Source(), "{\"k\": \"" + std::string(2000, 'x') + "\"}");
  options.maxBytes = 1024;
  // The device has no end and no useful size, while the ordinary file is simply too long. Both
  // must give the same error, with the source in front.
  for (const std::string& source : {std::string("/dev/zero"), Source()}) {
    SCOPED_TRACE(source);
    options.source = "file:" + source;
    Make();
    ServiceTask<void> task = Fetch();
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_EQ(task.Error(), "file:" + source + ": File over the size cap of 1024 bytes");
  }
}

TEST_F(RemoteConfigTest, ServerValuesLieOverTheSourceDocument) {
  backend->SetValue("ad_priority_zero", 2.7);
  backend->SetValue("extra", "x");
  ServiceTask<void> fetch = Fetch();
  ASSERT_TRUE(fetch.IsCompletedSuccessfully()) << fetch.Error();
  ASSERT_TRUE(client->Activate());
  // The server's 2.7 replaces the document's 2, while show_ads_flag, which the server does not
  // set, still comes from the document.
  EXPECT_DOUBLE_EQ(client->GetValue("ad_priority_zero").DoubleValue(), 2.7);
  EXPECT_EQ(client->GetValue("extra").StringValue(), "x");
  EXPECT_FALSE(client->GetValue("show_ads_flag").BooleanValue());
}

TEST_F(RemoteConfigTest, FetchedAndActiveValuesAndTheClockSurviveARestart) {
  now = 4;
  Fetch();
  client->Activate();
  WriteText(Source(), R"({"ad_priority_zero": 5})");
  now = 30;
  Fetch();  // fetched, not activated
  now = 0;  // the next run's engine starts its clock again
  Make();
  // The restarted client serves the activated 2. The 5 fetched at 30 was also kept, but it stays
  // waiting until Activate.
  EXPECT_EQ(client->GetValue("ad_priority_zero").DoubleValue(), 2);
  EXPECT_EQ(client->Info().fetchTime.seconds, 30);
  // The engine's clock is back at 0, yet the client's time must not fall behind its last fetch, or
  // the age of the stored values would be negative.
  EXPECT_GE(client->Now().seconds, 30);
  EXPECT_TRUE(client->Activate());
  EXPECT_EQ(client->GetValue("ad_priority_zero").DoubleValue(), 5);
  now = 5;  // 35 on the client's clock: the values of 30 are still young
  WriteText(Source(), R"({"ad_priority_zero": 6})");
  Fetch();
  // The fetch was answered from the cache, so the 6 in the file was not read and there is nothing
  // new to activate.
  EXPECT_FALSE(client->Activate());
}

// A document nested far too deep (a hostile server's) is refused as it is read, before
// anything walks it: the fetch fails naming the source, and nothing of it is kept.
TEST_F(RemoteConfigTest, ADocumentNestedTooDeepFailsTheFetchAndIsNotKept) {
  const std::size_t levels = 60000;
  WriteText(Source(), "{\"a\": " + std::string(levels, '[') + std::string(levels, ']') + "}");
  ServiceTask<void> fetch = Fetch();
  EXPECT_TRUE(fetch.IsFaulted());
  EXPECT_EQ(fetch.Error(), "file:" + Source() + ": nested deeper than 100 levels");
  EXPECT_EQ(client->Info().lastFetchFailureReason, FetchFailureReason::Error);
  // The document is over 120,000 characters long, so a cache this small cannot contain it.
  EXPECT_LT(ReadText(options.cachePath).size(), 1000u);
  // At the limit it is a document like any other, and the cache it makes reads back.
  WriteText(Source(), "{\"a\": " + std::string(99, '[') + std::string(99, ']') + "}");
  now = 20;
  ASSERT_TRUE(Fetch().IsCompletedSuccessfully());
  EXPECT_TRUE(client->Activate());
  Make();
  // The streamed part is evaluated when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  // A nested value reads as its compact text: 99 opening and 99 closing brackets.
  EXPECT_EQ(client->GetValue("a").StringValue().size(), 198u);
}

// Written compact: indenting would make the file grow with every level of nesting.
TEST_F(RemoteConfigTest, TheCacheIsWrittenOnOneLine) {
  WriteText(Source(), "{\"a\": [[[[[[1]]]]]], \"b\": {\"c\": {\"d\": 2}}}");
  ASSERT_TRUE(Fetch().IsCompletedSuccessfully());
  client->Activate();
  const std::string cache = ReadText(options.cachePath);
  // The first line break must be the file's last character.
  EXPECT_EQ(cache.find('\n'), cache.size() - 1) << cache;
  EXPECT_EQ(cache.find(' '), std::string::npos) << cache;
}

// A cache that cannot be read is moved aside with one error line naming it, and the client
// starts as on a fresh install; the next fetch writes a new one.
TEST_F(RemoteConfigTest, AnUnreadableCacheIsMovedAsideAndTheClientStartsFresh) {
  const std::string deep =
      "{\"active\": {\"a\": " + std::string(60000, '[') + std::string(60000, ']') + "}}";
  // Four kinds of damage: broken syntax, nesting beyond the limit, a top level that is not an
  // object, and a field of the wrong type.
  for (const std::string& text : {std::string("{ not json"), deep, std::string("[1, 2]"),
                                  std::string(R"({"fetchTimes": "soon"})")}) {
    SCOPED_TRACE(text.substr(0, 30));
    errors.clear();
    // Removes the file moved aside in the previous round, so the check below cannot be met by an
    // old one.
    std::filesystem::remove(options.cachePath + ".unreadable");
    WriteText(options.cachePath, text);
    Make();
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 looks at the start of the text alone, so this checks a prefix; the
    // reason inside the brackets varies with the damage.
    EXPECT_EQ(errors[0].rfind("Remote config cache " + options.cachePath + " is damaged (", 0), 0u)
        << errors[0];
    EXPECT_NE(errors[0].find("moved to " + options.cachePath + ".unreadable"), std::string::npos)
        << errors[0];
    // The damaged text is kept unchanged under the new name.
    EXPECT_EQ(ReadText(options.cachePath + ".unreadable"), text);
    EXPECT_FALSE(std::filesystem::exists(options.cachePath));
    EXPECT_EQ(client->Info().lastFetchStatus, LastFetchStatus::Failure);
    now += 20;
    EXPECT_TRUE(Fetch().IsCompletedSuccessfully());
    EXPECT_TRUE(std::filesystem::exists(options.cachePath));
  }
}

// Temporary files of a writer killed halfway are removed at the next start.
TEST_F(RemoteConfigTest, TemporaryFilesOfAKilledWriterAreRemovedAtStart) {
  // Produces the number of a process that has ended. The child leaves through _exit, which skips
  // the exit handlers and static destructors it shares with the test program.
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  // Until it is waited for, an ended child still holds its process number and would look alive.
  waitpid(gone, nullptr, 0);
  const std::string killed = options.cachePath + ".tmp" + std::to_string(gone);
  WriteText(options.cachePath + ".tmp", "{");  // an older writer's
  WriteText(killed, "{");
  WriteText(options.cachePath + ".tmp" + std::to_string(getpid()), "{");  // this one's own
  Make();
  EXPECT_FALSE(std::filesystem::exists(options.cachePath + ".tmp"));
  EXPECT_FALSE(std::filesystem::exists(killed));
  // The process with this number is still running, so its temporary file may be in use and has to
  // stay.
  EXPECT_TRUE(std::filesystem::exists(options.cachePath + ".tmp" + std::to_string(getpid())));
}

TEST_F(RemoteConfigTest, ContinuationsRunOnTheCompletionThreadInOrder) {
  std::vector<std::string> seen;
  std::thread::id mainThread = std::this_thread::get_id();
  // Combined with each continuation's own check, so one run on the main thread is enough to turn
  // it false.
  bool offMain = true;
  ServiceTask<void> fetch = client->FetchAsync(10);
  // Both continuations are attached before the pump, while the fetch is still held back. The
  // second receives the first one's result, the 3.
  ServiceTask<int> chained = fetch.ContinueWith([&](const ServiceTask<void>& t) {
    offMain = offMain && std::this_thread::get_id() != mainThread;
    seen.push_back(t.IsCompletedSuccessfully() ? "fetched" : "failed");
    return 3;
  });
  ServiceTask<void> last = chained.ContinueWith([&](const ServiceTask<int>& t) {
    offMain = offMain && std::this_thread::get_id() != mainThread;
    seen.push_back("then " + std::to_string(t.Result()));
    // An exception does not escape from the completion thread; it becomes the error of the task
    // that ContinueWith returned.
    throw std::runtime_error("boom");
  });
  EXPECT_FALSE(fetch.IsCompleted());  // held until the next pump
  // Waits for the completions, so the variables they filled can be read afterwards.
  completions->Pump(now, true);
  EXPECT_TRUE(offMain);
  EXPECT_EQ(seen, (std::vector<std::string>{"fetched", "then 3"}));
  EXPECT_TRUE(last.IsFaulted());
  EXPECT_EQ(last.Error(), "boom");
}

TEST(ServiceAppTest, TheDependencyCheckCompletesAfterTheBackendsDelay) {
  auto backend = std::make_shared<ServicesBackend>();
  // The delay counts from the call: started at 1, the check is due at 3.0. The pump at 2.9
  // therefore reports 1 and leaves it unfinished.
  backend->SetDependencies({DependencyStatus::UnavailableUpdating, 2.0});
  auto completions = std::make_shared<CompletionThread>();
  double now = 1;
  ServiceApp app(completions, backend, [&] { return now; });
  ServiceTask<DependencyStatus> check = app.CheckAndFixDependenciesAsync();
  EXPECT_EQ(completions->Pump(2.9, true), 1u);
  EXPECT_FALSE(check.IsCompleted());
  completions->Pump(3.0, true);
  ASSERT_TRUE(check.IsCompletedSuccessfully());
  EXPECT_EQ(check.Result(), DependencyStatus::UnavailableUpdating);
  // The check alone does not create the default instance.
  EXPECT_FALSE(app.HasDefaultInstance());
  EXPECT_EQ(app.DefaultInstance().name, "[DEFAULT]");
  completions->Stop();
  // After the services stop, nothing more runs and nothing hangs.
  ServiceTask<DependencyStatus> late = app.CheckAndFixDependenciesAsync();
  completions->Pump(10, true);
  EXPECT_FALSE(late.IsCompleted());
}

}  // namespace
}  // namespace ringside
