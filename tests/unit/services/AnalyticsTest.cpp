/*
 * Exercises the event log that writes one JSON object per line, from normal writing through
 * damaged and unwritable files to application shutdown. Events are collected in memory by LogEvent
 * and reach the file on Flush, or when the application quits. The tests read the file back and
 * compare it with the in-memory view, given by the last event and the number not yet written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Application.h"
#include "ServicesTestSupport.h"
#include "platform/services/Analytics.h"

namespace ringside {
namespace {

using testing::ReadText;
using testing::TempDir;

// The parser throws on a line that is not valid JSON, so reading a file this way also checks that
// every line is complete.
std::vector<nlohmann::json> Lines(const std::string& path) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(ReadText(path));
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST(AnalyticsTest, WritesOneJsonObjectPerEvent) {
  TempDir dir;
  Analytics::Moment now{1.5, 90};
  // The clock captures `now` by reference, so assigning to it moves time. The first event keeps
  // 1.5 and frame 90 although the flush comes after the change: the moment is taken when the event
  // is logged.
  Analytics analytics(
      dir.File("events.jsonl"), [&] { return now; }, nullptr);
  analytics.LogEvent(Analytics::kEventLevelStart, Analytics::kParameterScore, 3);
  now = {4.25, 255};
  analytics.LogEvent(Analytics::kEventLevelUp, Analytics::kParameterScore, 3);
  analytics.Flush();
  auto lines = Lines(dir.File("events.jsonl"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0],
            nlohmann::json::parse(
                R"({"time":1.5,"frame":90,"event":"level_start","parameters":{"score":3}})"));
  EXPECT_EQ(lines[1]["event"], "level_up");
  EXPECT_EQ(lines[1]["frame"], 255);
  EXPECT_EQ(analytics.LastEvent()->name, "level_up");
  EXPECT_EQ(analytics.Unwritten(), 0u);
}

// The last line of an earlier session, torn by a kill: the next session's first event
// starts a line of its own, so only the torn line is lost.
TEST(AnalyticsTest, AfterATornLastLineTheNextEventStartsOnAFreshLine) {
  TempDir dir;
  const std::string path = dir.File("events.jsonl");
  {
    // Binary mode keeps the line ending as a single newline, and the block closes the file before
    // the next session opens it. The second line is left without an ending.
    std::ofstream torn(path, std::ios::binary);
    torn << R"({"time":1,"frame":60,"event":"level_start","parameters":{"score":0}})" << '\n'
         << R"({"time":2,"frame":120,"event":"lev)";
  }
  {
    Analytics analytics(
        path,
        [] {
          return Analytics::Moment{0.5, 30};
        },
        nullptr);
    analytics.LogEvent(Analytics::kEventLevelUp, Analytics::kParameterScore, 4);
    analytics.Flush();
  }
  // Read as plain text, because the torn middle line would make the JSON helper throw.
  std::istringstream in(ReadText(path));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], R"({"time":2,"frame":120,"event":"lev)");
  EXPECT_EQ(nlohmann::json::parse(lines[2])["event"], "level_up");
}

// The folder does not exist, so opening the file fails. Events stay queued across failed flushes,
// 2 and then 3, and two failures report a single error so that the log is not flooded.
TEST(AnalyticsTest, AFailedWriteKeepsTheEventsAndLogsOneError) {
  TempDir dir;
  std::string path = (dir.path() / "missing" / "events.jsonl").string();
  std::vector<std::string> errors;
  {
    Analytics analytics(path, nullptr, [&](const std::string& e) { errors.push_back(e); });
    analytics.LogEvent("level_start", "score", 1);
    analytics.LogEvent("level_end", "score", 1);
    analytics.Flush();
    EXPECT_EQ(analytics.Unwritten(), 2u);
    analytics.LogEvent("level_start", "score", 2);
    analytics.Flush();
    EXPECT_EQ(analytics.Unwritten(), 3u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path), std::string::npos);

    // Once the folder exists the next flush writes the backlog in its first order, with no new
    // event or error needed.
    std::filesystem::create_directories(dir.path() / "missing");
    analytics.Flush();
    EXPECT_EQ(analytics.Unwritten(), 0u);
  }
  auto lines = Lines(path);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1]["event"], "level_end");
  EXPECT_EQ(lines[2]["parameters"]["score"], 2);
  EXPECT_EQ(errors.size(), 1u);
}

// No Flush is called here: Quit alone has to write all 50 events. The file name is relative and is
// resolved against the folder given to the application.
TEST(AnalyticsTest, EventsOfTheLastMomentsAreWrittenWhenTheApplicationQuits) {
  TempDir dir;
  Settings settings;
  settings.Set("services.analytics.file", "a.jsonl");
  Device device;
  Application app(settings, dir.path().string(), device);
  app.Begin();
  auto* analytics = app.engine().services().Get<Analytics>();
  ASSERT_NE(analytics, nullptr);
  for (int level = 0; level < 50; ++level) analytics->LogEvent("level_up", "score", level);
  app.Quit();
  auto lines = Lines(dir.File("a.jsonl"));
  ASSERT_EQ(lines.size(), 50u);
  EXPECT_EQ(lines.back()["parameters"]["score"], 49);
}

}  // namespace
}  // namespace ringside
