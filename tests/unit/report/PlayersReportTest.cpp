#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "report/PlayersReport.h"
#include "report/ReportFixture.h"

namespace ringside {
namespace {

namespace fs = std::filesystem;
using testing::TwoPlayers;

// Returns a reference into doc, so the document must outlive the result; the tests keep it in a
// named variable. An unknown id throws and so fails the test by name.
const nlohmann::json& TableRows(const nlohmann::json& doc, const std::string& id) {
  for (const auto& table : doc["tables"])
    if (table["id"] == id) return table["rows"];
  throw std::runtime_error("no table " + id);
}

// Returns a copy, because the answer for an unknown label is a temporary. That text then appears
// in the failed comparison.
nlohmann::json Fact(const nlohmann::json& doc, const std::string& label) {
  for (const auto& fact : doc["facts"])
    if (fact["label"] == label) return fact["value"];
  return "no fact " + label;
}

// A folder holding data folders counts each as one player; figures checked exactly.
TEST(PlayersReportTest, TwoPlayersSumUpExactly) {
  TwoPlayers fixture;
  PlayersReport report(10);
  ASSERT_TRUE(report.AddPath(fixture.Root()));
  const nlohmann::json doc = report.Document().Json();
  EXPECT_EQ(TableRows(doc, "funnel"), nlohmann::json::parse(TwoPlayers::kFunnel));
  EXPECT_EQ(TableRows(doc, "ads"), nlohmann::json::parse(TwoPlayers::kAds));
  EXPECT_EQ(Fact(doc, "Players (data folders)"), 2);
  // Player A's 2 sessions and B's 1 make 3, and 300 s plus 100.5 s make 400.5.
  EXPECT_EQ(Fact(doc, "Sessions"), 3);
  EXPECT_EQ(Fact(doc, "Play time"), 400.5);
  // With balances of 40 and 250 the median is the lower value, 40, and not the mean, 145. The 90th
  // percentile is already the higher one.
  EXPECT_EQ(TableRows(doc, "balances"),
            nlohmann::json::parse(
                R"([{"coins":40,"figure":"median"},{"coins":250,"figure":"p90"},
                                               {"coins":250,"figure":"max"}])"));
  // The stored level number counts from zero: A's 2 is shown as Level 3 and B's 0 as Level 1.
  EXPECT_EQ(TableRows(doc, "levels"),
            nlohmann::json::parse(
                R"([{"level":"Level 1","players":1},{"level":"Level 3","players":1}])"));
  // Only A has a fighter stored, so B adds nothing to this table.
  EXPECT_EQ(TableRows(doc, "fighters"),
            nlohmann::json::parse(R"([{"fighter":"showroom fighter 1","players":1}])"));
  // Naming both folders gives the same figures as naming the folder that holds them.
  PlayersReport each(10);
  each.AddPath(fixture.Player("a"));
  each.AddPath(fixture.Player("b"));
  EXPECT_EQ(each.Document().Json(), doc);
}

// A folder that cannot be read is one line naming the file, and the rest still counts;
// a mistyped folder is named and never created.
TEST(PlayersReportTest, UnreadableFoldersAreNamedAndSkipped) {
  TwoPlayers fixture;
  struct Case {
    const char* ads;
    const char* says;
  };
  const Case cases[] = {
      {R"({"admob": {"banner": {"shows": "3"}}})", "admob.banner.shows is \"3\""},
      {R"({"admob": {"banner": {"shows": null}}})", "admob.banner.shows is null"},
      {R"({"admob": {"banner": {"shows": 1e300}}})", "admob.banner.shows is 1e+300"},
  };
  for (const Case& c : cases) {
    // Overwrites only B's ad file. The temporary stream closes at the end of the statement, so the
    // text is on disk before the report reads it.
    std::ofstream(fs::path(fixture.Player("b")) / "ads_stats.json") << c.ads;
    std::vector<std::string> lines;
    PlayersReport report(10, [&](const std::string& line) { lines.push_back(line); });
    report.AddPath(fixture.Root());
    // One bad file drops the whole of player B, not just the ad figures, while A still counts.
    EXPECT_EQ(report.players(), 1);
    // Stops the test here on a wrong count, since the next checks index the first line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(fixture.Player("b") + "/ads_stats.json: "), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
  }
  const std::string missing = fixture.Root() + "/mistyped";
  std::vector<std::string> lines;
  PlayersReport report(10, [&](const std::string& line) { lines.push_back(line); });
  EXPECT_FALSE(report.AddPath(missing));
  EXPECT_EQ(lines, std::vector<std::string>{missing + ": no such folder"});
  EXPECT_FALSE(fs::exists(missing));
}

// Analytics lines that are not events are noted (a few per file) and the rest counts.
TEST(PlayersReportTest, BadAnalyticsLinesAreNotedAndTheRestCounts) {
  std::istringstream in(
      "{\"event\":\"level_start\",\"parameters\":{\"score\":0}}\n"
      "not json\n"
      "{\"event\":3}\n"
      "{\"event\":\"level_up\",\"parameters\":{\"score\":0}}\n"
      "{\"event\":\"level_up\",\"parameters\":{\"score\":123456789}}\n"
      "{\"event\":\"level_start\",\"parameters\":{\"score\":0}");  // a torn last line
  // The name passed in becomes the prefix of each note.
  const LevelFunnel funnel = LevelFunnel::Read(in, "F");
  // The score 123456789 must not create a level of its own, so only level 0 remains.
  ASSERT_EQ(funnel.levels().size(), 1u);
  // The torn last line would have been a second start, but it isn't counted.
  EXPECT_EQ(funnel.levels().at(0).started, 1);
  EXPECT_EQ(funnel.levels().at(0).completed, 1);
  EXPECT_EQ(funnel.outOfRange(), 1);
  EXPECT_EQ(funnel.notes(), (std::vector<std::string>{"F:2: not an event", "F:3: not an event",
                                                      "F:6: not an event"}));
}

// The reader takes only "event" and "parameters"."score" from a line, as a parsed document
// would have them: the last of a member given twice, escapes read, integers only.
TEST(PlayersReportTest, EventLinesReadAsTheirDocumentsSay) {
  struct Case {
    const char* line;
    std::int64_t started;
    std::int64_t unreadable;
  };
  const Case cases[] = {
      {R"({"event":"level_start","frame":7,"parameters":{"score":2},"time":1.5})", 1, 0},
      {R"( { "event" : "level_start" , "parameters" : { "score" : 2 } } )", 1, 0},
      {R"({"\u0065vent":"level_\u0073tart","parameters":{"score":2}})", 1, 0},
      {R"({"event":"level_up","event":"level_start","parameters":{"score":2}})", 1, 0},
      {R"({"event":"level_start","event":7,"parameters":{"score":2}})", 0, 1},
      {R"({"event":"level_start","parameters":{"score":2},"parameters":{}})", 0, 0},
      {R"({"event":"level_start","parameters":{"score":2,"score":3}})", 0, 0},
      {R"({"event":"level_start","parameters":{"score":2.0}})", 0, 0},
      {R"({"event":"level_start","parameters":{"inner":{"score":2}}})", 0, 0},
      {R"({"event":"level_start","parameters":[{"score":2}]})", 0, 0},
      {R"({"other":{"event":"level_start"},"parameters":{"score":2}})", 0, 1},
      {R"([{"event":"level_start","parameters":{"score":2}}])", 0, 1},
      {R"({"event":"level_start","parameters":{"score":2}} {})", 0, 1},
      {R"({"event":"level_start","parameters":{"score":2}})"
       "\r",
       1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::istringstream in(std::string(c.line) + "\n");
    const LevelFunnel funnel = LevelFunnel::Read(in, "F");
    const auto level = funnel.levels().find(2);
    EXPECT_EQ(level == funnel.levels().end() ? 0 : level->second.started, c.started);
    EXPECT_EQ(funnel.unreadableLines(), c.unreadable);
  }
  // Nested past the limit: not an event, and nothing of it is built.
  std::string deep(100000, '[');
  std::istringstream in(R"({"event":"level_start","parameters":{"score":2},"x":)" + deep + "\n");
  EXPECT_EQ(LevelFunnel::Read(in, "F").unreadableLines(), 1);
}

// Lines cut by the reader's blocks and lines longer than any event, in a file of 2 MB.
TEST(PlayersReportTest, LongFilesCountEveryLineOnce) {
  const std::string event = R"({"event":"level_start","parameters":{"score":1}})";
  std::string text;
  std::int64_t events = 0, longLines = 0;
  for (int i = 0; text.size() < 2'000'000; ++i) {
    if (i % 5000 == 17) {
      text += std::string(70 * 1024, 'x') + "\n";  // over 64 KB
      ++longLines;
    } else {
      text += event + (i % 3 == 0 ? "\r\n" : "\n");
      ++events;
    }
  }
  text += event;  // the last line, without its end
  ++events;
  std::istringstream in(text);
  const LevelFunnel funnel = LevelFunnel::Read(in, "F");
  EXPECT_EQ(funnel.levels().at(1).started, events);
  EXPECT_GT(longLines, 2);
  EXPECT_EQ(funnel.unreadableLines(), longLines);
  ASSERT_FALSE(funnel.notes().empty());
  EXPECT_NE(funnel.notes().front().find("a line longer than 64 KB"), std::string::npos);
}

}  // namespace
}  // namespace ringside
