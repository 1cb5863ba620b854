/*
 * Checks the preference store through its own interface and, beside it, through a second SQLite
 * connection or the raw bytes of its file, so that what the store remembers and what is really on
 * disk are compared separately. The fixture gives each test a temporary folder and a list that
 * collects the store's error lines. Many tests close a store and open another on the same folder,
 * which forces the values to come from the file. Others damage the file, lock it or make the
 * folder unwritable, then check that values stay readable and that one error line is reported.
 */
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "platform/prefs/PrefStore.h"
#include "prefs/SqliteFile.h"
#include "support/TempDir.h"

namespace ringside {
namespace {

namespace fs = std::filesystem;
using ringside::testing::SqliteFile;
using ringside::testing::TempDir;

// Binary mode keeps the bytes exact, which the comparison of a file moved aside with its original
// relies on. A file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Root ignores permission bits; for the length of a test this thread gives that up.
class WithoutPermissionOverride {
 public:
  // Version 3 of the capability interface splits the bits over two 32-bit structs, hence the
  // arrays of two; pid 0 means the calling thread.
  WithoutPermissionOverride() {
    header_.version = _LINUX_CAPABILITY_VERSION_3;
    header_.pid = 0;
    // On failure active_ stays false, and the destructor then leaves the capabilities alone.
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct reduced[2];
    std::memcpy(reduced, saved_, sizeof reduced);
    // Just the effective bit is cleared. The permitted set keeps it, and that is what lets the
    // destructor raise it again.
    reduced[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
    active_ = syscall(SYS_capset, &header_, reduced) == 0;
  }
  ~WithoutPermissionOverride() {
    if (active_) syscall(SYS_capset, &header_, saved_);
  }
  WithoutPermissionOverride(const WithoutPermissionOverride&) = delete;
  WithoutPermissionOverride& operator=(const WithoutPermissionOverride&) = delete;

 private:
  __user_cap_header_struct header_{};
  __user_cap_data_struct saved_[2]{};
  bool active_ = false;
};

class PrefStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<PrefStore> Open(const std::string& folder) {
    // The callback holds a pointer to the fixture, so a store must not outlive the test body that
    // opened it.
    return std::make_unique<PrefStore>(folder,
                                       [this](const std::string& text) { errors.push_back(text); });
  }
  std::unique_ptr<PrefStore> Open() { return Open(dir.str()); }
  std::string StoreFile() const { return dir / PrefStore::kFileName; }

  TempDir dir;
  std::vector<std::string> errors;
};

TEST_F(PrefStoreTest, ValuesOfEveryKindOfKeySurviveReopening) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"characterIndex", 3}, {"CharacterIndex", -7},  // case matters
      {"Coins", INT_MAX},    {"LevelLock", INT_MIN}, {"zero", 0},
      {"Münzen", 42},        {"ключ", 43},           {"", 44},  // UTF-8 and the empty key
      {"with space", 45},    {"quote'and\"", 46},
  };
  {
    auto store = Open();
    for (const auto& [key, value] : cases) store->SetInt(key, value);
    store->SetInt("Coins", 1);
    store->SetInt("Coins", INT_MAX);  // overwrite
    EXPECT_TRUE(store->IsDurable());
  }
  auto store = Open();
  for (const auto& [key, value] : cases) {
    EXPECT_TRUE(store->HasKey(key)) << key;
    EXPECT_EQ(store->GetInt(key, 99), value) << key;
  }
  // This spelling was never stored, so the fallback of 99 comes back although two keys differ from
  // it by case alone.
  EXPECT_EQ(store->GetInt("characterindex", 99), 99);
  // Ten keys went in and Coins was set three times, so a count of ten shows that overwriting adds
  // no second row.
  EXPECT_EQ(store->All().size(), cases.size());
  EXPECT_TRUE(errors.empty());
}

TEST_F(PrefStoreTest, DeletedKeysStayDeletedAndDeletingAnAbsentKeyIsHarmless) {
  {
    auto store = Open();
    store->SetInt("Coins", 5);
    store->SetInt("Ammo", 6);
    store->DeleteKey("Coins");
    store->DeleteKey("never set");
    EXPECT_FALSE(store->HasKey("Coins"));
    EXPECT_EQ(store->GetInt("Coins", -1), -1);
  }
  auto store = Open();
  EXPECT_FALSE(store->HasKey("Coins"));
  EXPECT_EQ(store->GetInt("Ammo", 0), 6);
  EXPECT_TRUE(errors.empty());
}

TEST_F(PrefStoreTest, EachSetIsInTheFileBeforeItReturns) {
  auto store = Open();
  store->SetInt("Coins", 250);
  // A separate connection sees committed data only, so finding the row here while the store is
  // still open proves that SetInt had committed it.
  SqliteFile other(StoreFile());
  EXPECT_EQ(other.Rows(), (std::map<std::string, long long>{{"Coins", 250}}));
  store->DeleteKey("Coins");
  EXPECT_TRUE(other.Rows().empty());
}

TEST_F(PrefStoreTest, AWriteGroupReachesTheFileWholeWhenItEnds) {
  auto store = Open();
  store->SetInt("Ammo", 3);
  SqliteFile other(StoreFile());
  {
    PrefStore::WriteGroup group(*store);
    store->SetInt("Coins", 600);
    store->DeleteKey("Ammo");
    {
      PrefStore::WriteGroup inner(*store);  // joins the outer group
      store->SetInt("LevelLock", 4);
    }
    // Written after the inner group has closed. The file check below still finds the old row
    // alone, so the end of an inner group commits nothing; only the end of the outermost one does.
    store->SetInt("SelectedLevel", 4);
    // The game sees its own writes; the file sees none of them yet.
    EXPECT_EQ(store->GetInt("Coins", 0), 600);
    EXPECT_FALSE(store->HasKey("Ammo"));
    EXPECT_EQ(other.Rows(), (std::map<std::string, long long>{{"Ammo", 3}}));
  }
  EXPECT_EQ(other.Rows(), (std::map<std::string, long long>{
                              {"Coins", 600}, {"LevelLock", 4}, {"SelectedLevel", 4}}));
  // A group with no writes costs nothing and changes nothing.
  { PrefStore::WriteGroup empty(*store); }
  // A set after the empty group must reach the file at once, which shows that the group did not
  // leave the store still collecting writes.
  store->SetInt("Coins", 601);
  EXPECT_EQ(other.Rows()["Coins"], 601);
  EXPECT_TRUE(errors.empty());
}

TEST_F(PrefStoreTest, TheJournalIsWrittenBackOnTheStoresOwnThread) {
  auto store = Open();
  store->SetInt("Coins", 0);
  // In WAL mode commits go to the journal beside the main file, so growth of the main file while
  // the store is open means that pages were written back.
  const auto sizeBefore = fs::file_size(StoreFile());
  // Enough commits to ask for a write-back; none of them waits for it. A passive write-back
  // that ran beside a commit may have copied nothing yet, so a few more rounds are allowed.
  for (int round = 0; round < 5 && fs::file_size(StoreFile()) <= sizeBefore; ++round) {
    // The count is taken before the commits, so a write-back that finishes during them also ends
    // the wait. Each round waits at most 500 times 10 ms, about five seconds.
    const int before = store->BackgroundCheckpoints();
    for (int i = 0; i < 1500; ++i) store->SetInt("key" + std::to_string(i % 300), i);
    for (int wait = 0; wait < 500 && store->BackgroundCheckpoints() == before; ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_GE(store->BackgroundCheckpoints(), 1);
  EXPECT_GT(fs::file_size(StoreFile()), sizeBefore);
  store->SetInt("Coins", 1);
  store.reset();
  // The 1500 sets cycle through 300 keys, so key299 is last written at i = 1499, as 1499 % 300 is
  // 299.
  EXPECT_EQ(Open()->GetInt("key299", -1), 1499);
  EXPECT_TRUE(errors.empty());
}

TEST_F(PrefStoreTest, TheFileHoldsOneTableOfKeyAndValueInWalMode) {
  // The temporary store is destroyed at the end of this statement, so the file is inspected after
  // it has been closed.
  Open()->SetInt("Coins", 1);
  SqliteFile file(StoreFile());
  EXPECT_EQ(file.Text("SELECT name FROM sqlite_master WHERE type = 'table'"), "prefs");
  EXPECT_EQ(file.Text("SELECT name, type FROM pragma_table_info('prefs')"),
            "key|TEXT\nvalue|INTEGER");
  EXPECT_EQ(file.Text("PRAGMA journal_mode"), "wal");
}

TEST_F(PrefStoreTest, CheckpointPutsEverythingIntoTheMainFile) {
  auto store = Open();
  for (int i = 0; i < 50; ++i) store->SetInt("key" + std::to_string(i), i);
  // The copy below is made while this store is still open, so it is this call and not the closing
  // of the store that must have moved the values.
  store->Checkpoint();
  // The main file alone, without its journal, holds every value.
  TempDir copy;
  fs::copy_file(StoreFile(), copy / PrefStore::kFileName);
  auto copied = Open(copy.str());
  EXPECT_EQ(copied->All().size(), 50u);
  EXPECT_EQ(copied->GetInt("key49", -1), 49);
  EXPECT_TRUE(errors.empty());
}

std::string DamagedStore(const TempDir& dir) {
  // A real store with a few pages, then garbage over the table's root page.
  {
    PrefStore store(dir.str(), nullptr);
    for (int i = 0; i < 400; ++i) store.SetInt("a fairly long key number " + std::to_string(i), i);
  }
  std::string bytes = ReadAll(dir / PrefStore::kFileName);
  // The overwrite starts at byte 4096 and leaves the SQLite header at the start of the file
  // intact, so the file still looks like a database and the damage lies deeper in.
  for (std::size_t i = 4096; i < 4096 + 200 && i < bytes.size(); ++i) bytes[i] = '\xA5';
  return bytes;
}

std::string ForeignDatabase(const TempDir& dir) {
  {
    SqliteFile other(dir / "foreign.db", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // The table has the store's table name but other columns, so a check of the name alone would
    // wrongly accept this file.
    other.Exec("CREATE TABLE prefs (name TEXT, amount REAL); INSERT INTO prefs VALUES ('x', 1.5)");
  }
  return ReadAll(dir / "foreign.db");
}

TEST_F(PrefStoreTest, AFileThatIsNotAStoreIsMovedAsideAndTheGameStartsEmpty) {
  struct Case {
    const char* name;
    std::function<std::string(const TempDir&)> bytes;
  };
  const std::vector<Case> cases = {
      {"text",
       [](const TempDir&) { return std::string("these are not the bytes of a database\n"); }},
      {"damaged pages", DamagedStore},
      {"another program's database", ForeignDatabase},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir folder;
    const std::string original = c.bytes(folder);
    const std::string file = folder / PrefStore::kFileName;
    // A journal left by the code that produced the bytes must not be applied to the file written
    // next. Removing one that does not exist is no error.
    fs::remove(file + "-wal");
    WriteAll(file, original);
    errors.clear();
    {
      auto store = Open(folder.str());
      ASSERT_EQ(errors.size(), 1u);
      const std::string& line = errors.front();
      EXPECT_NE(line.find(file), std::string::npos) << line;
      auto at = line.find("moved aside to ");
      ASSERT_NE(at, std::string::npos) << line;
      // "moved aside to " has 15 characters and the new name runs up to the next semicolon: with
      // at = 40 and the semicolon at 75, it is the 20 characters from 55.
      std::string aside = line.substr(at + 15, line.find(';', at) - at - 15);
      EXPECT_EQ(aside.rfind(file + ".", 0), 0u) << aside;
      EXPECT_TRUE(ReadAll(aside) == original) << "the file moved aside was changed";
      EXPECT_TRUE(store->All().empty());
      store->SetInt("Coins", 7);
      EXPECT_TRUE(store->IsDurable());
    }
    auto reopened = Open(folder.str());
    EXPECT_EQ(reopened->GetInt("Coins", 0), 7);
    // Still the one line from the first opening: the replacement store is accepted without
    // complaint.
    EXPECT_EQ(errors.size(), 1u);
  }
}

TEST_F(PrefStoreTest, AnEmptyFileIsAFreshStore) {
  WriteAll(StoreFile(), "");
  Open()->SetInt("Coins", 3);
  EXPECT_EQ(Open()->GetInt("Coins", 0), 3);
  EXPECT_TRUE(errors.empty());
}

TEST_F(PrefStoreTest, StoredValuesThatAreNotIntegersAreIgnoredWithOneLine) {
  Open()->SetInt("ok", 5);
  {
    SqliteFile file(StoreFile());
    // 1099511627776 is 2 to the 40th, too big for an int. SQLite keeps 'abc' as text and 2.5 as a
    // real even in an INTEGER column, so all three rows really are stored.
    file.Exec("INSERT INTO prefs VALUES ('big', 1099511627776), ('text', 'abc'), ('real', 2.5)");
  }
  auto store = Open();
  EXPECT_EQ(store->All(), (std::vector<std::pair<std::string, int>>{{"ok", 5}}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("3 stored values"), std::string::npos) << errors[0];
}

TEST_F(PrefStoreTest, AFolderThatCannotBeMadeKeepsValuesInMemoryWithOneLine) {
  WriteAll(dir / "file", "a file where the folder should be");
  auto store = Open(dir / "file");
  // Twenty-two writes and a checkpoint follow with nowhere to go, yet the error list must end up
  // with a single line.
  for (int i = 0; i < 20; ++i) store->SetInt("Coins", i);
  store->DeleteKey("Coins");
  store->SetInt("LevelLock", 4);
  store->Checkpoint();
  EXPECT_EQ(store->GetInt("LevelLock", 0), 4);
  EXPECT_FALSE(store->HasKey("Coins"));
  EXPECT_FALSE(store->IsDurable());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("cannot be written"), std::string::npos) << errors[0];
}

// A maker's look at a player's folder: the values of a running (or killed) game's journal
// count, and reading makes nothing in the folder.
TEST_F(PrefStoreTest, AReadOnlyLookSeesTheJournalAndChangesNothingInTheFolder) {
  auto listing = [this] {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path()))
      names.insert(entry.path().filename().string());
    return names;
  };
  {
    auto game = Open();
    game->SetInt("Coins", 120);
    game->SetInt("LevelLock", 2);
    auto before = listing();
    auto look =
        PrefStore::ReadOnly(dir.str(), [this](const std::string& t) { errors.push_back(t); });
    EXPECT_EQ(look->GetInt("Coins", 0), 120);
    EXPECT_EQ(look->GetInt("LevelLock", 0), 2);
    EXPECT_EQ(listing(), before);
  }
  // The game has ended and written everything back: the file alone is read.
  auto before = listing();
  // When its last connection closes cleanly, SQLite removes the journal and its shared-memory
  // file, so the store file is left alone in the folder.
  ASSERT_EQ(before, (std::set<std::string>{PrefStore::kFileName}));
  auto look = PrefStore::ReadOnly(dir.str(), nullptr);
  EXPECT_EQ(look->GetInt("Coins", 0), 120);
  look->SetInt("Coins", 5);
  // Closed before the folder is listed again, so that anything written on closing would be noticed
  // too.
  look.reset();
  EXPECT_EQ(listing(), before);
  EXPECT_EQ(Open()->GetInt("Coins", 0), 120);
  // A folder that is not there is not made.
  auto none = PrefStore::ReadOnly(dir / "missing", nullptr);
  EXPECT_TRUE(none->All().empty());
  EXPECT_FALSE(fs::exists(dir / "missing"));
  EXPECT_TRUE(errors.empty());
}

TEST_F(PrefStoreTest, AReadOnlyFolderShowsStoredValuesAndKeepsNewOnesInMemory) {
  Open()->SetInt("Coins", 300);
  // Read and execute permission let existing files be opened but no new ones be created, so the
  // journal files cannot be made beside the store.
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
  {
    WithoutPermissionOverride asUser;
    // If the probe file can be created, the permission bits do not bind this user and the checks
    // below would mean nothing.
    if (std::ofstream(dir / "probe")) GTEST_SKIP() << "this user can write anywhere";
    auto store = Open();
    EXPECT_EQ(store->GetInt("Coins", 0), 300);
    store->SetInt("Coins", 500);
    store->SetInt("RateUS", 1);
    EXPECT_EQ(store->GetInt("Coins", 0), 500);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("cannot be written"), std::string::npos) << errors[0];
  }
  fs::permissions(dir.path(), fs::perms::owner_all);
  auto store = Open();
  // The 500 lived in the earlier store's memory alone, so the file still gives 300.
  EXPECT_EQ(store->GetInt("Coins", 0), 300);
  EXPECT_FALSE(store->HasKey("RateUS"));
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(PrefStoreTest, ASetWaitsForAnotherProgramsShortLock) {
  auto store = Open();
  SqliteFile other(StoreFile());
  // BEGIN IMMEDIATE takes SQLite's write lock at once, without waiting for a first write, so the
  // set below is sure to meet it.
  other.Exec("BEGIN IMMEDIATE");
  std::thread release([&other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    other.Exec("COMMIT");
  });
  store->SetInt("Coins", 9);
  // Joined before other is used again here, so the two threads never share that connection at the
  // same time.
  release.join();
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(store->IsDurable());
  EXPECT_EQ(other.Rows()["Coins"], 9);
}

TEST_F(PrefStoreTest, WritesThatFailAreKeptInMemoryAndWrittenAtTheNextCheckpoint) {
  auto store = Open();
  store->SetInt("Ammo", 1);
  SqliteFile other(StoreFile());
  other.Exec("BEGIN IMMEDIATE");  // held past the store's patience
  store->SetInt("Coins", 10);
  store->SetInt("Coins", 11);
  store->DeleteKey("Ammo");
  store->SetInt("LevelLock", 2);
  // One failed write is enough to make the store report itself as not durable, and it stays so
  // until a checkpoint succeeds.
  EXPECT_FALSE(store->IsDurable());
  EXPECT_EQ(store->GetInt("Coins", 0), 11);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("cannot be written"), std::string::npos) << errors[0];
  other.Exec("COMMIT");
  store->Checkpoint();
  EXPECT_TRUE(store->IsDurable());
  // What gets written is the final state and not the first attempt: Coins is 11 rather than 10,
  // and the deletion of Ammo is carried out as well.
  EXPECT_EQ(other.Rows(), (std::map<std::string, long long>{{"Coins", 11}, {"LevelLock", 2}}));
  // After the successful checkpoint a set goes straight to the file again, with no further
  // checkpoint needed.
  store->SetInt("Coins", 12);
  EXPECT_EQ(other.Rows()["Coins"], 12);
  EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace ringside
