// Every JSON document the game reads passes one depth limit, checked while it is parsed: a
// document nested tens of thousands deep (a hostile server's, a damaged file) is one line
// naming where it came from, never a stack overflow, and the reader goes on.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "GameSettings.h"
#include "platform/engine/ContentValues.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneError.h"
#include "platform/engine/SceneFileReader.h"
#include "platform/web/JsonRecord.h"
#include "report/AdStatsFile.h"
#include "report/LevelFunnel.h"
#include "report/ReportError.h"
#include "sim/PlayerPolicy.h"
#include "support/TempDir.h"

namespace ringside {
namespace {

using ringside::testing::TempDir;

std::string Nested(std::size_t levels, const std::string& inner = "") {
  return std::string(levels, '[') + inner + std::string(levels, ']');
}

std::string ErrorOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(read)";
}

TEST(JsonReaderTest, RefusesDepthBeyondTheLimitWhileParsing) {
  const std::size_t limit = JsonReader::kMaxDepth;
  EXPECT_EQ(JsonReader::Parse(Nested(limit, "1"), "a"), nlohmann::json::parse(Nested(limit, "1")));
  EXPECT_EQ(JsonReader::Parse(R"({"a": )" + Nested(limit - 1) + "}", "a").size(), 1u);
  struct Case {
    std::string text;
    std::string error;
  };
  const std::vector<Case> cases = {
      {Nested(limit + 1), "src: nested deeper than 100 levels"},
      {R"({"a": )" + Nested(limit) + "}", "src: nested deeper than 100 levels"},
      {[&] {
         std::string objects;
         for (std::size_t i = 0; i <= limit; ++i) objects += R"({"a": )";
         return objects;
       }(),
       "src: nested deeper than 100 levels"},
      // A million levels (2 MB) is refused at its 101st, long before the end.
      {Nested(1000000), "src: nested deeper than 100 levels"},
      {"{\"a\": ", "src: not valid JSON: "},
      {"[1] 2", "src: not valid JSON: "},
      {"", "src: not valid JSON: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20));
    EXPECT_EQ(ErrorOf([&] { JsonReader::Parse(c.text, "src"); }).rfind(c.error, 0), 0u);
    bool tooDeep = false;
    EXPECT_FALSE(JsonReader::TryParse(c.text, &tooDeep));
    EXPECT_EQ(tooDeep, c.error.find("nested") != std::string::npos);
  }
  EXPECT_EQ(ErrorOf([] { JsonReader::Parse(Nested(3), "a", 2); }),
            "a: nested deeper than 2 levels");
}

// Each of the game's readers, given a document nested 100,000 deep: one line naming the
// file, and the next read of a sound document works.
TEST(JsonReaderTest, EveryReaderRefusesADeepDocumentWithOneLineNamingIt) {
  TempDir dir;
  const std::string deep = Nested(100000);
  auto file = [&](const std::string& name, const std::string& text) {
    const std::string path = dir / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  };
  const std::string tooDeep = ": nested deeper than 100 levels";
  struct Case {
    const char* reader;
    std::function<std::string()> error;
    std::string expected;
  };
  const std::string settings = file("settings.json", R"({"scenes": ["Boot"], "x": )" + deep + "}");
  const std::string economy = file("economy.json", R"({"win": )" + deep + "}");
  const std::string policy = file("policy.json", R"({"sessionSeconds": )" + deep + "}");
  const std::string scene = file("Scene.json", R"({"objects": )" + deep + "}");
  const std::string ads = file("ads_stats.json", R"({"playSeconds": )" + deep + "}");
  const std::vector<Case> cases = {
      {"settings", [&] { return ErrorOf([&] { GameSettings::Load(settings); }); },
       "settings file " + settings + tooDeep},
      {"content values", [&] { return ErrorOf([&] { ContentValues::ReadFile(economy); }); },
       economy + tooDeep},
      {"simulator policy", [&] { return ErrorOf([&] { PlayerPolicy::LoadFile(policy); }); },
       "policy: " + policy + tooDeep},
      {"scene", [&] { return ErrorOf([&] { SceneFileReader::Read(scene); }); }, scene + tooDeep},
      {"ad statistics", [&] { return ErrorOf([&] { AdStatsFile::ReadFile(ads); }); },
       ads + tooDeep},
  };
  for (const Case& c : cases) EXPECT_EQ(c.error(), c.expected) << c.reader;

  struct Record {
    std::string link;
    static void Members(JsonMembers<Record>& m) { m.Member("link", &Record::link); }
  };
  Log log;
  EXPECT_FALSE(
      ReadJsonRecord<Record>(R"({"link": )" + deep + "}", log, "Feed", "http://h/feed?key=1"));
  EXPECT_TRUE(ReadJsonRecord<Record>(R"({"link": "x"})", log, "Feed"));
  ASSERT_EQ(log.Size(), 1u);
  EXPECT_EQ(log.EntriesFrom(0)[0].text,
            "Feed: the body of http://h/feed?key=*** is nested deeper than 100 levels");

  // One deep line of the analytics file (shorter than its longest line) is one unreadable
  // line; the next counts.
  const std::string events =
      file("analytics.jsonl",
           Nested(20000) + "\n" + R"({"event": "level_start", "parameters": {"score": 1}})" + "\n");
  const LevelFunnel funnel = LevelFunnel::ReadFile(events);
  ASSERT_EQ(funnel.notes().size(), 1u);
  EXPECT_EQ(funnel.notes()[0], events + ":1: not an event");
}

}  // namespace
}  // namespace ringside
