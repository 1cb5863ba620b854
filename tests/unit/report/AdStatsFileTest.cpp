#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "Application.h"
#include "platform/ads/AdBackend.h"
#include "report/AdStatsFile.h"
#include "report/ReportError.h"

namespace ringside {
namespace {

namespace fs = std::filesystem;

class AdStatsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/ringside-adstats-XXXXXX";
    // mkdtemp writes the final name over the X characters, so the pattern must be a writable array
    // and not a pointer to a literal.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path() const { return (dir_ / "ads_stats.json").string(); }
  fs::path dir_;
};

TEST_F(AdStatsFileTest, CountsThatAreNotCountsNameTheFileAndTheMember) {
  struct Case {
    const char* text;
    const char* says;
  };
  // A count must be a whole number, not negative, and fit the integer type: 2.5, -1 and 1e300 each
  // break one of these rules.
  const Case cases[] = {
      {R"({"admob": {"banner": {"shows": "3"}}})", "admob.banner.shows is \"3\", not a count"},
      {R"({"admob": {"banner": {"shows": null}}})", "admob.banner.shows is null, not a count"},
      {R"({"video": {"rewarded": {"rewards": 1e300}}})", "video.rewarded.rewards is 1e+300"},
      {R"({"video": {"rewarded": {"filled": -1}}})", "video.rewarded.filled is -1"},
      {R"({"sessions": 2.5})", "sessions is 2.5"},
      {R"({"playSeconds": "long"})", "playSeconds is \"long\""},
      {R"({"mediation": 3})", "mediation is not an object"},
      {R"([1, 2])", "not a JSON object"},
      {R"({"admob": )", "not valid JSON"},
  };
  for (const Case& c : cases) {
    try {
      AdStatsFile::Parse(c.text, "X/ads_stats.json");
      ADD_FAILURE() << c.text << " was read";
    } catch (const ReportError& e) {
      const std::string what = e.what();
      // Searching backwards from position 0 can only match at the very start, so the message has
      // to begin with the file name.
      EXPECT_EQ(what.rfind("X/ads_stats.json: ", 0), 0u) << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
    }
  }
  // A file from before sessions were counted holds one.
  const AdStatsFile old = AdStatsFile::Parse(
      R"({"admob": {"banner": {"loadsRequested": 2, "filled": 1, "shows": 1}}})", "f");
  EXPECT_EQ(old.sessions, 1);
  // The member called "filled" in the file is the field fills in the row.
  EXPECT_EQ(old.rows.at({"admob", "banner"}).fills, 1);
}

// Two runs of the game on one data folder (the second after a restart on the same
// device, whose ad backend keeps its counts) add up, each counted once.
TEST_F(AdStatsFileTest, SessionsAccumulateAcrossRuns) {
  const Settings settings =
      Settings::LoadFile(std::string(RINGSIDE_SOURCE_DIR) + "/content/settings.json");
  // Declared outside the loop so that both runs share one ad backend and its running counts.
  Device device;
  for (int run = 0; run < 2; ++run) {
    Application app(settings, dir_.string(), device, std::make_shared<Log>());
    app.Start();
    app.engine().RunFrames(60 * 5);  // the banner comes 3 s after the start
    app.Quit();
  }
  const auto stats = AdStatsFile::ReadFile(Path());
  ASSERT_TRUE(stats);
  EXPECT_EQ(stats->sessions, 2);
  // Two runs of 300 frames at 60 per second make 10,000 ms; the limit leaves a little room for
  // rounding.
  EXPECT_GT(stats->playMs, 9900);
  const AdStats live =
      device.backends().Get<AdBackend>()->Stats(AdNetwork::AdMob, AdFormat::Banner);
  // The backend has counted 2 shows by the end of the second run. Adding that total to the 1
  // already saved would give 3, so equality shows that only the new shows were added.
  EXPECT_EQ(stats->rows.at({"admob", "banner"}).shows, live.shows);
  EXPECT_EQ(live.shows, 2);
}

// A writer killed at any moment leaves the old file or the new one, never a part.
TEST_F(AdStatsFileTest, AKilledWriterLeavesAWholeFile) {
  AdStatsFile stats;
  stats.sessions = 1;
  ASSERT_EQ(stats.Write(Path()), "");
  for (int kill = 0; kill < 10; ++kill) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      AdStatsFile s;
      for (std::int64_t i = 1;; ++i) {
        s.sessions = i;
        s.rows[{"admob", "banner"}].shows = i;
        s.Write(Path());
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(3 + kill * 2));
    ::kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_NO_THROW(AdStatsFile::ReadFile(Path())) << "after kill " << kill;
  }
  // What the killed writers left beside it goes at the game's next start.
  const Settings settings =
      Settings::LoadFile(std::string(RINGSIDE_SOURCE_DIR) + "/content/settings.json");
  Device device;
  Application app(settings, dir_.string(), device, std::make_shared<Log>());
  app.Start();
  app.Quit();
  for (const auto& entry : std::filesystem::directory_iterator(dir_))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace ringside
