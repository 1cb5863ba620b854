// Problems met while the game starts (a store moved aside, a folder that cannot be
// written, a damaged cache) reach what the player or maker reads, and a run after them
// does not end as a plain success.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace ringside {
namespace {

using ringside::testing::ProgramRun;
using ringside::testing::RunProgram;
using ringside::testing::TempDir;

ProgramRun PlayAuto(const TempDir& dir, const std::string& folder) {
  return RunProgram(
      {RINGSIDE_PROGRAM, "--settings", std::string(RINGSIDE_SOURCE_DIR) + "/content/settings.json",
       "--data", folder, "play", "--auto"},
      dir.str());
}

void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

TEST(StartupProblemsTest, AnUnattendedRunShowsThemInItsOutputAndOnStderrAndFails) {
  struct Case {
    const char* name;
    std::function<std::string(const TempDir&)> prepare;  // the data folder
    const char* line;                                    // part of the error line
  };
  const std::vector<Case> cases = {
      {"corrupt store",
       [](const TempDir& dir) {
         std::filesystem::create_directories(dir / "data");
         Write(dir / "data/prefs.sqlite", "not a database at all\n");
         return dir / "data";
       },
       "is corrupt or not a database"},
      {"folder that cannot be made",
       [](const TempDir& dir) {
         Write(dir / "a-file", "");
         return dir / "a-file/data";
       },
       "values are kept in memory only"},
      {"damaged cache",
       [](const TempDir& dir) {
         std::filesystem::create_directories(dir / "data");
         Write(dir / "data/remote_config_cache.json", "{\"active\": [");
         return dir / "data";
       },
       "Remote config cache"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string folder = c.prepare(dir);
    ProgramRun run = PlayAuto(dir, folder);
    EXPECT_TRUE(run.Exited(1)) << run.status << "\n" << run.err;
    // First in the run's log, before the game's own lines.
    EXPECT_EQ(run.out.rfind("[error] ", 0), 0u) << run.out.substr(0, 300);
    EXPECT_NE(run.out.substr(0, run.out.find('\n')).find(c.line), std::string::npos)
        << run.out.substr(0, 300);
    EXPECT_EQ(run.err.rfind("ringside play: at start-up: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.line), std::string::npos) << run.err;
  }
  // A sound folder: no such lines, a plain success.
  TempDir dir;
  ProgramRun run = PlayAuto(dir, dir / "data");
  EXPECT_TRUE(run.Exited(0)) << run.status << "\n" << run.err;
  EXPECT_EQ(run.err.find("at start-up"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace ringside
