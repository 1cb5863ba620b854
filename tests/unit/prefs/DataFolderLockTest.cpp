// One process at a time owns a data folder: a second game or a maker's change is refused
// with one line naming the folder, reads go on, and a killed owner leaves nothing behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/prefs/DataFolderLock.h"
#include "platform/prefs/PrefStore.h"
#include "prefs/SqliteFile.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace ringside {
namespace {

using ringside::testing::RunProgram;
using ringside::testing::TempDir;

const std::string kSettings = std::string(RINGSIDE_SOURCE_DIR) + "/content/settings.json";

// The command in another process on the folder: its exit status and what it said.
testing::ProgramRun Ringside(const TempDir& dir, const std::string& folder,
                             std::vector<std::string> args) {
  args.insert(args.begin(), {RINGSIDE_PROGRAM, "--settings", kSettings, "--data", folder});
  return RunProgram(args, dir.str());
}

// 0 when another process could change the folder, 1 when it was in use.
int TryInAnotherProcess(const TempDir& dir, const std::string& folder) {
  testing::ProgramRun run = Ringside(dir, folder, {"prefs", "set", "probe", "1"});
  return WIFEXITED(run.status) ? WEXITSTATUS(run.status) : -1;
}

TEST(DataFolderLockTest, OneProcessAtATimeAndAnyNumberOfHoldersWithinIt) {
  TempDir dir;
  const std::string folder = dir / "data";
  EXPECT_EQ(TryInAnotherProcess(dir, folder), 0);
  {
    auto first = std::make_unique<DataFolderLock>(folder);
    EXPECT_TRUE(first->Held());
    // Engines side by side in this process share it, however the folder is spelt.
    DataFolderLock second(folder + "/.");
    EXPECT_EQ(TryInAnotherProcess(dir, folder), 1);
    first.reset();
    EXPECT_EQ(TryInAnotherProcess(dir, folder), 1) << "released while a holder is left";
  }
  EXPECT_EQ(TryInAnotherProcess(dir, folder), 0);
}

TEST(DataFolderLockTest, AKilledOwnerLeavesTheFolderFree) {
  TempDir dir;
  const std::string folder = dir / "data";
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t pid = fork();
  if (pid == 0) {
    DataFolderLock lock(folder);
    (void)!write(ready[1], "x", 1);
    pause();
    _exit(0);
  }
  char byte;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  try {
    DataFolderLock refused(folder);
    ADD_FAILURE() << "two processes own the folder";
  } catch (const DataFolderInUse& e) {
    EXPECT_NE(std::string(e.what()).find(folder), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("pid " + std::to_string(pid)), std::string::npos)
        << e.what();
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  DataFolderLock mine(folder);
  EXPECT_TRUE(mine.Held());
}

// The command line while a game owns the folder: changes and a second game are refused
// with one line naming the folder, reads show the stored values.
TEST(DataFolderLockTest, ChangesAndASecondGameAreRefusedWhileReadsGoOn) {
  TempDir dir;
  const std::string folder = dir / "data";
  auto ringside = [&](std::vector<std::string> args) { return Ringside(dir, folder, args); };
  ASSERT_TRUE(ringside({"prefs", "set", "Coins", "40"}).Exited(0));
  {
    DataFolderLock game(folder);
    PrefStore store(folder, nullptr);
    store.SetInt("LevelLock", 3);

    for (const char* change : {"set", "delete"}) {
      SCOPED_TRACE(change);
      auto run = std::string(change) == "set" ? ringside({"prefs", "set", "Coins", "99"})
                                              : ringside({"prefs", "delete", "Coins"});
      EXPECT_TRUE(run.Exited(1)) << run.status;
      EXPECT_EQ(run.err, "ringside prefs " + std::string(change) + ": the data folder " + folder +
                             " is in use by another ringside process (pid " +
                             std::to_string(getpid()) + "); nothing changed\n");
    }
    EXPECT_EQ(store.GetInt("Coins", 0), 40);

    auto get = ringside({"prefs", "get", "LevelLock"});
    EXPECT_TRUE(get.Exited(0)) << get.err;
    EXPECT_EQ(get.out, "3\n");
    auto list = ringside({"prefs", "list"});
    EXPECT_EQ(list.out, "Coins = 40\nLevelLock = 3\n") << list.err;

    auto play = ringside({"play", "--auto", "--seconds", "1"});
    EXPECT_FALSE(play.Exited(0));
    EXPECT_NE(play.err.find("the data folder " + folder + " is in use"), std::string::npos)
        << play.err;
  }
  EXPECT_TRUE(ringside({"prefs", "set", "Coins", "99"}).Exited(0));
  EXPECT_EQ(ringside({"prefs", "get", "Coins"}).out, "99\n");
}

// The lock is on the folder itself: removing the note with the owner's pid (or anything
// else in the folder) lets no second writer in.
TEST(DataFolderLockTest, RemovingTheLockNoteLetsNoSecondWriterIn) {
  TempDir dir;
  const std::string folder = dir / "data";
  DataFolderLock game(folder);
  ASSERT_TRUE(std::filesystem::remove(folder + "/" + DataFolderLock::kFileName));
  auto run = Ringside(dir, folder, {"prefs", "set", "Coins", "99"});
  EXPECT_TRUE(run.Exited(1)) << run.status;
  EXPECT_EQ(run.err, "ringside prefs set: the data folder " + folder +
                         " is in use by another ringside process; nothing changed\n");
}

// A change that cannot be stored (the data folder is a file) says so and fails; an empty
// key is refused; a store killed while it was being made lists as empty.
TEST(DataFolderLockTest, ChangesThatAreNotStoredFailAndAHalfMadeStoreIsEmpty) {
  TempDir dir;
  std::ofstream(dir / "file") << "not a folder";
  for (std::vector<std::string> change : {std::vector<std::string>{"prefs", "set", "Coins", "5"},
                                          std::vector<std::string>{"prefs", "delete", "Coins"}}) {
    SCOPED_TRACE(change[1]);
    auto run = Ringside(dir, dir / "file", change);
    EXPECT_TRUE(run.Exited(1)) << run.status;
    EXPECT_NE(run.err.find("[error] Preference store " + (dir / "file") +
                           "/prefs.sqlite cannot be written"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("ringside prefs " + change[1] + ": nothing was stored\n"),
              std::string::npos)
        << run.err;
  }
  EXPECT_TRUE(Ringside(dir, dir / "data", {"prefs", "set", "", "5"}).Exited(2));

  const std::string halfMade = dir / "half";
  std::filesystem::create_directories(halfMade);
  testing::SqliteFile(halfMade + "/" + PrefStore::kFileName,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
      .Exec("PRAGMA journal_mode=WAL");
  auto list = Ringside(dir, halfMade, {"prefs", "list"});
  EXPECT_TRUE(list.Exited(0)) << list.status;
  EXPECT_EQ(list.out, "");
  EXPECT_EQ(list.err, "");
}

}  // namespace
}  // namespace ringside
