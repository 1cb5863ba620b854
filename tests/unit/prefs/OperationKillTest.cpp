// One game operation (a won match, a video payout, a purchase) ended at each write to the
// store's journal in turn: whatever the moment, the store afterwards holds all of the
// operation's values or none of them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/prefs/PrefStore.h"
#include "prefs/SqliteFile.h"
#include "support/TempDir.h"

extern char** environ;

namespace ringside {
namespace {

using ringside::testing::SqliteFile;
using ringside::testing::TempDir;
using Rows = std::map<std::string, long long>;

const std::filesystem::path kSource = RINGSIDE_SOURCE_DIR;

struct Ended {
  int status = 0;
  std::string out;
};

// The operation writer on a fresh copy of nothing: its exit status and its output.
Ended RunWriter(const TempDir& dir, const std::string& script, int endAt) {
  const std::string outFile = dir / "writer.out";
  const std::string program = RINGSIDE_OPERATION_WRITER;
  std::vector<std::string> args = {program, (kSource / "content/settings.json").string(),
                                   dir / "data", (kSource / script).string(),
                                   std::to_string(endAt)};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, (dir / "writer.err").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  Ended ended;
  if (posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ) != 0) {
    ended.status = -1;
  } else {
    waitpid(pid, &ended.status, 0);
  }
  posix_spawn_file_actions_destroy(&files);
  std::ifstream in(outFile);
  std::stringstream text;
  text << in.rdbuf();
  ended.out = text.str();
  return ended;
}

Rows StoredRows(const TempDir& dir) {
  SqliteFile db(dir / "data/" + PrefStore::kFileName);
  EXPECT_EQ(db.IntegrityCheck(), "ok");
  return db.Rows();
}

std::string Describe(const Rows& rows) {
  std::string text;
  for (const auto& [key, value] : rows) text += key + "=" + std::to_string(value) + " ";
  return text;
}

TEST(OperationKillTest, EachOperationIsStoredWholeOrNotAtAllWhereverTheProcessEnds) {
  const char* scripts[] = {
      "tests/fixtures/operations/won_match.scn",
      "tests/fixtures/operations/video_payout.scn",
      "tests/fixtures/operations/showroom_purchase.scn",
      "tests/fixtures/operations/shop_purchase.scn",
  };
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    Rows before, after;
    int writes = 0;
    {
      TempDir dir;
      Ended run = RunWriter(dir, script, -1);
      ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status;
      before = StoredRows(dir);
    }
    {
      TempDir dir;
      Ended run = RunWriter(dir, script, 0);
      ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status;
      ASSERT_EQ(run.out.rfind("writes ", 0), 0u) << run.out;
      writes = std::stoi(run.out.substr(7));
      after = StoredRows(dir);
    }
    ASSERT_NE(before, after) << "the operation stored nothing";
    ASSERT_GT(writes, 0);
    for (int k = 1; k <= writes; ++k) {
      SCOPED_TRACE("ended at journal write " + std::to_string(k) + " of " + std::to_string(writes));
      TempDir dir;
      Ended run = RunWriter(dir, script, k);
      ASSERT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL) << run.status;
      const Rows rows = StoredRows(dir);
      EXPECT_TRUE(rows == before || rows == after)
          << "half an operation: " << Describe(rows) << "\n  before: " << Describe(before)
          << "\n  after: " << Describe(after);
    }
  }
}

}  // namespace
}  // namespace ringside
