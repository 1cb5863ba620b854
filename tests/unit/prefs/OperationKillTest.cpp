// One game operation (a won match, a video payout, a purchase) ended at each write to the
// store's journal in turn: whatever the moment, the store afterwards holds all of the
// operation's values or none of them.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/prefs/PrefStore.h"
#include "prefs/SqliteFile.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace ringside {
namespace {

using ringside::testing::ProgramRun;
using ringside::testing::RunProgram;
using ringside::testing::SqliteFile;
using ringside::testing::TempDir;
using Rows = std::map<std::string, long long>;

const std::filesystem::path kSource = RINGSIDE_SOURCE_DIR;

// The operation writer on a data folder of its own.
ProgramRun RunWriter(const TempDir& dir, const std::string& script, int endAt) {
  // The last argument picks the run: the test passes -1 for the state before the operation, 0 for
  // a full run that reports its count of journal writes, and k from 1 up to be killed at the k-th
  // write.
  return RunProgram({RINGSIDE_OPERATION_WRITER, (kSource / "content/settings.json").string(),
                     dir / "data", (kSource / script).string(), std::to_string(endAt)},
                    dir.str());
}

Rows StoredRows(const TempDir& dir) {
  SqliteFile db(dir / "data/" + PrefStore::kFileName);
  // A non-fatal check, because gtest's ASSERT macros return without a value and cannot be used in
  // a function that returns rows.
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
      ProgramRun run = RunWriter(dir, script, -1);
      ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status;
      before = StoredRows(dir);
    }
    {
      TempDir dir;
      ProgramRun run = RunWriter(dir, script, 0);
      ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status;
      ASSERT_EQ(run.out.rfind("writes ", 0), 0u) << run.out;
      // "writes " is seven characters long, so the number starts at index 7: "writes 12" gives 12.
      writes = std::stoi(run.out.substr(7));
      after = StoredRows(dir);
    }
    // If both states were equal, the comparison in the loop below would hold for a run that proved
    // nothing.
    ASSERT_NE(before, after) << "the operation stored nothing";
    ASSERT_GT(writes, 0);
    for (int k = 1; k <= writes; ++k) {
      SCOPED_TRACE("ended at journal write " + std::to_string(k) + " of " + std::to_string(writes));
      // A fresh folder for each k, so that the run starts from the same state as the two reference
      // runs and not from what the previous kill left.
      TempDir dir;
      ProgramRun run = RunWriter(dir, script, k);
      // A writer that exited normally would leave the full result and pass the comparison below,
      // so the test first makes sure that the kill really happened.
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
