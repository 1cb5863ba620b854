// The command line as a user meets it: usage errors end with status 2 and one message,
// help names the program and the shared options that work in each subcommand, and
// arguments that would run on quietly (a folder for a script, an endless line, an empty
// folder name, a step that never ends) are refused.
#include <gtest/gtest.h>

#include <fstream>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace ringside {
namespace {

using ringside::testing::ProgramRun;
using ringside::testing::RunProgram;
using ringside::testing::TempDir;

// Runs the built program as a separate process and judges it by exit status and output text. In
// these tests status 2 means the request was refused, and status 1 means a run began but failed or
// was cut short.
class CommandLineTest : public ::testing::Test {
 protected:
  // Takes the arguments by value because the program's path is inserted in front of them; callers
  // pass only what a user would type after the program name.
  ProgramRun Ringside(std::vector<std::string> args) {
    args.insert(args.begin(), RINGSIDE_PROGRAM);
    return RunProgram(args, dir.str());
  }
  // Every call overwrites the same script.scn. The temporary stream is destroyed at the end of its
  // statement, which closes the file and writes out its text before the program reads it.
  ProgramRun RunScript(const std::string& text) {
    const std::string path = dir / "script.scn";
    std::ofstream(path) << text;
    return Ringside({"--data-temp", "run", path});
  }
  // GoogleTest builds a new fixture for each test, so files written here are not shared between
  // tests.
  TempDir dir;
};

TEST_F(CommandLineTest, UsageErrorsEndWithStatusTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"prefs", "set"},
      {"prefs", "set", "Coins", "many"},
      {"run"},
      {"--data", "", "prefs", "list"},
      {"prefs", "list", "--data", ""},
      {"--settings", "", "run", "x.scn"},
      // Values that would run on quietly as something else.
      {"play", "--auto", "--seconds", "-5"},
      {"play", "--auto", "--seconds", "0"},
      {"--data", "d", "--data-temp", "prefs", "list"},
      {"simulate", "--seed", "-1"},
      {"--data-temp", "prefs", "set", "", "5"},
  };
  for (const auto& args : cases) {
    // Names the failing argument list in the report, since every case runs through the same two
    // checks.
    SCOPED_TRACE(::testing::PrintToString(args));
    ProgramRun run = Ringside(args);
    EXPECT_TRUE(run.Exited(2)) << run.status << " " << run.err;
    EXPECT_NE(run.err.find("Run with --help for more information."), std::string::npos) << run.err;
  }
  // The shared loop checks only status and help hint; this run also requires that the message
  // begins by naming the option at fault.
  ProgramRun empty = Ringside({"--data", "", "prefs", "list"});
  EXPECT_EQ(empty.err.rfind("--data: must not be empty", 0), 0u) << empty.err;
  // A valid call must end with 0, which shows that status 2 above is not simply what every run
  // returns.
  EXPECT_TRUE(Ringside({"--version"}).Exited(0));
}

// Session indexes start at 0, so with 5 sessions the valid ones are 0 to 4 and index 5 is refused.
// A replay counts as a run of one session, and --log adds the log lines to its output. Without
// --session, --log is a usage error, as is joining --session with --sweep.
TEST_F(CommandLineTest, SimulateReplaysOneSessionOfARunByItsIndex) {
  ProgramRun one = Ringside({"--data-temp", "simulate", "--seed", "7", "--session", "3"});
  EXPECT_TRUE(one.Exited(0)) << one.err;
  EXPECT_NE(one.out.find("The session 3 of seed 7:\n  main menu\n"), std::string::npos) << one.out;
  EXPECT_NE(one.out.find("Sessions: 1\n"), std::string::npos) << one.out;
  ProgramRun logged =
      Ringside({"--data-temp", "simulate", "--seed", "7", "--session", "3", "--log"});
  EXPECT_NE(logged.out.find("[info] auto: main menu\n"), std::string::npos) << logged.out;
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"simulate", "--sessions", "5", "--session", "5"},
           {"simulate", "--log"},
           {"simulate", "--session", "1", "--sweep", "videoTier=0,1"},
           {"simulate", "--session", "-1"}}) {
    SCOPED_TRACE(::testing::PrintToString(args));
    EXPECT_TRUE(Ringside(args).Exited(2));
  }
}

TEST_F(CommandLineTest, HelpNamesTheProgramAndTheSharedOptionsThatWorkThere) {
  ProgramRun help = Ringside({"--help"});
  EXPECT_TRUE(help.Exited(0));
  EXPECT_NE(help.out.find("Usage: ringside [OPTIONS] [SUBCOMMAND]"), std::string::npos) << help.out;
  // The names in shown must appear in the footer of shared options, and those in hidden must not.
  struct Case {
    std::vector<std::string> args;
    std::string usage;
    std::vector<std::string> shown, hidden;
  };
  const std::vector<Case> cases = {
      {{"run", "--help"},
       "Usage: ringside run",
       {"--data FOLDER", "--settings FILE", "--data-temp"},
       {}},
      {{"prefs", "get", "--help"},
       "Usage: ringside prefs get",
       {"--data FOLDER", "--data-temp"},
       {"--settings"}},
      {{"serve", "--help"}, "Usage: ringside serve", {"--settings FILE"}, {"--data"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    ProgramRun run = Ringside(c.args);
    EXPECT_TRUE(run.Exited(0));
    EXPECT_NE(run.out.find(c.usage), std::string::npos) << run.out;
    // Only the footer is searched, so an option named elsewhere in the help does not count. If the
    // heading is absent, find gives npos and substr throws, which fails the test. Hiding "--data"
    // also rules out "--data-temp", because the search matches parts of words.
    const std::string footer = run.out.substr(run.out.find("Options of ringside"));
    for (const std::string& name : c.shown) EXPECT_NE(footer.find(name), std::string::npos) << name;
    for (const std::string& name : c.hidden)
      EXPECT_EQ(footer.find(name), std::string::npos) << name;
  }
}

TEST_F(CommandLineTest, ScriptsThatCannotBeRunAreRefusedWithoutRunning) {
  // A folder can often be opened like a file and then yields no lines, so without a refusal it
  // could pass as an empty script.
  ProgramRun folder = Ringside({"--data-temp", "run", dir.str()});
  EXPECT_TRUE(folder.Exited(2)) << folder.status;
  EXPECT_EQ(folder.err, dir.str() + ": not a script file\n");
  EXPECT_EQ(folder.out.find("scenario passed"), std::string::npos);
  ProgramRun settingsFolder = Ringside({"--settings", dir.str(), "--data-temp", "run", "x.scn"});
  EXPECT_TRUE(settingsFolder.Exited(2)) << settingsFolder.status;
  EXPECT_EQ(settingsFolder.err, "ringside run: settings file " + dir.str() + " is a folder\n");

  struct Case {
    const char* name;
    std::string script;
    std::string error;
  };
  // Each bad value is valid in form but out of bounds: the long line has 100005 characters against
  // a limit of 65536. NaN is a special case, since it compares false with both 0 and 3600 and
  // would slip past a check that only looks for values outside them.
  const std::vector<Case> cases = {
      {"an endless line", "start\nwait " + std::string(100000, '1') + "\n",
       "script.scn:2: the line is longer than 65536 bytes"},
      {"a wait of ages", "start\nwait 1e300\n",
       "script.scn:2: SECONDS must be from 0 to 3600 (usage: wait SECONDS)"},
      {"no number at all", "wait nan\n",
       "script.scn:1: SECONDS must be from 0 to 3600 (usage: wait SECONDS)"},
      {"frames of ages", "frames 100000000000000\n",
       "script.scn:1: N must be from 0 to 1000000 (usage: frames N)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run = RunScript(c.script);
    EXPECT_TRUE(run.Exited(2)) << run.status;
    // The slash binds tighter than the plus, so the folder is joined to "script.scn:2: ..." first
    // and the newline is added last. Comparing the whole text also proves that nothing else was
    // printed to the error stream.
    EXPECT_EQ(run.err, dir / c.error + "\n");
  }
}

// A script whose scene file does not load fails at that line (a file it expects refused
// passes there).
TEST_F(CommandLineTest, ASceneFileThatDoesNotLoadFailsTheScript) {
  // Well-formed JSON with a member the scene format does not know, so the failure comes from the
  // loader's own checks and the message can name the object and the member.
  std::ofstream(dir / "broken.json") << R"({"objects": [{"name": "A", "color": 1}]})";
  ProgramRun run = RunScript("scene-file " + (dir / "broken.json") + "\n");
  EXPECT_TRUE(run.Exited(1)) << run.status;
  EXPECT_EQ(run.out.find("scenario passed"), std::string::npos) << run.out;
  EXPECT_EQ(run.err, dir / "script.scn:1: scene-file " + (dir / "broken.json") +
                         "\n  the scene file did not load: " + (dir / "broken.json") +
                         ": /A: color: unknown member\n");
  // The same file with "refused" turns the expected load failure into a pass, hence status 0.
  EXPECT_TRUE(RunScript("scene-file " + (dir / "broken.json") + " refused\n").Exited(0));
}

// An unattended run cut short by --seconds says so.
TEST_F(CommandLineTest, ARunCutShortSaysWhere) {
  // The path is built by joining adjacent string literals, so RINGSIDE_SOURCE_DIR has to be
  // defined as a quoted string.
  ProgramRun run = Ringside({"--settings", RINGSIDE_SOURCE_DIR "/content/settings.json",
                             "--data-temp", "play", "--auto", "--seconds", "2"});
  EXPECT_TRUE(run.Exited(1)) << run.status << run.err;
  EXPECT_NE(run.err.find("ringside play: the run was cut at 2 game seconds\n"), std::string::npos)
      << run.err;
}

TEST_F(CommandLineTest, AFailedLongLineIsShownShortened) {
  // The line stays below the 65536 byte limit, so it is run and fails as an expectation instead of
  // being refused as too long.
  ProgramRun run = RunScript("start\nexpect log \"" + std::string(60000, 'x') + "\"\n");
  EXPECT_TRUE(run.Exited(1)) << run.status;
  // Only the first line of the error is measured, as that is where the failed script line is
  // repeated.
  const std::string first = run.err.substr(0, run.err.find('\n'));
  EXPECT_LT(first.size(), 300u);
  // The count covers the full script line: 12 characters up to and including the opening quote,
  // 60000 of text and the closing quote make 60013.
  EXPECT_NE(first.find("... (60013 bytes)"), std::string::npos) << first.substr(0, 400);
}

}  // namespace
}  // namespace ringside
