#include "platform/prefs/PrefStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/prefs/WalCheckpointer.h"

namespace ringside {

namespace {

namespace fs = std::filesystem;

// Long enough for `ringside prefs` or a second run to finish its statement, short
// enough that a stuck lock shows up as an error instead of a frozen game.
constexpr int kBusyTimeoutMs = 2000;
// Journal pages after which a commit asks for a write-back (the game's connection never
// writes back by itself). Few, so that the journal stays small on a small disk: a page is
// 4 KB, and the store itself is a few pages.
constexpr int kCheckpointPages = 64;
// What the journal is cut back to once it has been written back.
constexpr const char* kJournalLimit = "PRAGMA journal_size_limit=262144";
// While the disk is full, a set tries again to write what is only in memory at most this
// often.
constexpr auto kFullDiskRetry = std::chrono::seconds(1);

// NORMAL in WAL mode: a commit is in the journal file when it returns, so a killed
// process loses nothing; only a power cut before the next checkpoint can.
constexpr const char* kJournalSettings = "PRAGMA journal_mode=WAL";
constexpr const char* kSynchronous = "PRAGMA synchronous=NORMAL";
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
    "WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kSelect = "SELECT key, value FROM prefs";
// Every table with its columns, as "name:col,col;name:col": empty for a new file.
constexpr const char* kLayout =
    "SELECT group_concat(t.name || ':' || (SELECT group_concat(c.name, ',') FROM "
    "(SELECT name FROM pragma_table_info(t.name) ORDER BY cid) c), ';') "
    "FROM (SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name) t";

// Results that say the file is not a store at all, as opposed to one we cannot write.
bool MeansUnusableFile(int rc) {
  rc &= 0xff;
  return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || rc == SQLITE_FORMAT;
}

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  int prepareResult() const { return rc_; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_;
};

// Runs a statement to its end; the text of its first row's first column goes to `first`.
int Run(sqlite3* db, const char* sql, std::string* first = nullptr) {
  Statement stmt(db, sql);
  if (stmt.prepareResult() != SQLITE_OK) return stmt.prepareResult();
  int rc;
  bool gotFirst = false;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    if (first && !gotFirst) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
      *first =
          text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt.get(), 0)))
               : std::string();
      gotFirst = true;
    }
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void BindKey(sqlite3_stmt* stmt, std::string_view key) {
  // A null pointer would bind NULL; the empty key is a key like any other.
  const char* data = key.data() ? key.data() : "";
  // Static: the statement is stepped and reset before the key can go away.
  sqlite3_bind_text(stmt, 1, data, static_cast<int>(key.size()), SQLITE_STATIC);
}

std::string TimeSuffix() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

// "file:" URI of a path, for opening it without touching its journal.
std::string FileUri(const std::string& path) {
  std::string uri = "file:";
  for (char ch : path) {
    if (ch == '%' || ch == '?' || ch == '#') {
      static const char* hex = "0123456789ABCDEF";
      uri += '%';
      uri += hex[(static_cast<unsigned char>(ch) >> 4) & 0xf];
      uri += hex[static_cast<unsigned char>(ch) & 0xf];
    } else {
      uri += ch;
    }
  }
  return uri + "?immutable=1";
}

// Stores up to this size are read whole for a look without a journal.
constexpr std::uintmax_t kMaxInMemoryBytes = 4 << 20;

// The store file `fd` of `size` bytes as a read-only database in memory. A store kept
// with a journal says so in its header; without the journal (none is beside it) it reads
// the same as one without, and a database in memory has none.
int OpenInMemory(int fd, std::size_t size, sqlite3** db) {
  int rc = sqlite3_open_v2(":memory:", db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc != SQLITE_OK || size == 0) return rc;
  auto* bytes = static_cast<unsigned char*>(sqlite3_malloc64(size));
  if (!bytes) return SQLITE_NOMEM;
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd, bytes + got, size - got);
    if (n > 0) {
      got += static_cast<std::size_t>(n);
    } else if (n == 0 || errno != EINTR) {
      sqlite3_free(bytes);
      return SQLITE_IOERR;
    }
  }
  constexpr std::size_t kWriteVersion = 18, kReadVersion = 19;  // 2: with a journal
  if (size > kReadVersion && bytes[kWriteVersion] == 2 && bytes[kReadVersion] == 2)
    bytes[kWriteVersion] = bytes[kReadVersion] = 1;
  return sqlite3_deserialize(*db, "main", bytes, static_cast<sqlite3_int64>(size),
                             static_cast<sqlite3_int64>(size),
                             SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
}

}  // namespace

PrefStore::PrefStore() = default;

PrefStore::PrefStore(std::string dataDir, ErrorSink onError)
    : dataDir_(std::move(dataDir)), onError_(std::move(onError)) {
  Open();
}

std::unique_ptr<PrefStore> PrefStore::ReadOnly(std::string dataDir, ErrorSink onError) {
  auto store = std::make_unique<PrefStore>();
  store->dataDir_ = std::move(dataDir);
  store->onError_ = std::move(onError);
  store->path_ = (fs::path(store->dataDir_) / kFileName).string();
  store->LoadReadOnly(true);
  return store;
}

PrefStore::~PrefStore() {
  checkpointer_.reset();  // the last write-back is this thread's
  Checkpoint();
  DropDatabase();
}

PrefStore& PrefStore::Current() {
  auto* store = Engine::Current().services().Get<PrefStore>();
  if (!store) throw std::logic_error("no preference store");
  return *store;
}

void PrefStore::ReportError(const std::string& text) {
  if (onError_) onError_(text);
}

void PrefStore::DropDatabase() {
  checkpointer_.reset();
  for (sqlite3_stmt** stmt : {&upsert_, &remove_, &begin_, &commit_, &rollback_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  sqlite3_close(db_);
  db_ = nullptr;
}

void PrefStore::Open() {
  path_ = (fs::path(dataDir_) / kFileName).string();
  std::error_code ec;
  fs::create_directories(dataDir_, ec);
  // A file made by this open holds nothing to check yet (nor does a journal left alone).
  const bool fresh = !fs::exists(path_, ec) && !ec && !fs::exists(path_ + "-wal", ec) && !ec;
  OpenResult result = TryOpen(fresh);
  if (result.status == OpenStatus::Unusable) {
    DropDatabase();
    values_.clear();
    std::string aside = MoveAside();
    if (aside.empty()) {
      ReportError("Preference store " + path_ + " is corrupt or not a database (" + result.problem +
                  ") and cannot be moved aside; values are kept in memory only");
      writeErrorReported_ = true;
      writeProblem_ = result.problem;
      return;
    }
    ReportError("Preference store " + path_ + " is corrupt or not a database (" + result.problem +
                "); moved aside to " + aside + "; starting with an empty store");
    result = TryOpen(true);
    if (result.status != OpenStatus::Ok) {
      // The fresh file failed as well: nothing of the old one is read back.
      DropDatabase();
      values_.clear();
      ReportError("Preference store " + path_ + " cannot be written (" + result.problem +
                  "); values are kept in memory only");
      writeErrorReported_ = true;
      writeProblem_ = result.problem;
    }
    return;
  }
  if (result.status == OpenStatus::Unwritable) {
    DropDatabase();
    values_.clear();
    // The player's progress still shows even though nothing new can be kept.
    LoadReadOnly(false);
    ReportError("Preference store " + path_ + " cannot be written (" + result.problem +
                "); values are kept in memory only");
    writeErrorReported_ = true;
    writeProblem_ = result.problem;
  }
}

PrefStore::OpenResult PrefStore::TryOpen(bool fresh) {
  // SQLite keeps figures of its memory under one lock of the whole process, which stores open
  // on several threads at once (the simulator's sessions) queue on; nothing reads them. Only
  // possible before SQLite's first use, once.
  static const int memoryFigures = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
  (void)memoryFigures;
  auto failure = [this](int rc, const char* what, bool preparing = false) {
    std::string problem =
        std::string(what) + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    // A statement of ours that does not fit a readable file: someone else's database.
    bool unusable = MeansUnusableFile(rc) || (preparing && (rc & 0xff) == SQLITE_ERROR);
    return OpenResult{unusable ? OpenStatus::Unusable : OpenStatus::Unwritable, problem};
  };
  int rc =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return failure(rc, "open");
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  if (sqlite3_db_readonly(db_, "main") == 1)
    return {OpenStatus::Unwritable, "the file is read-only"};
  if (!fresh) {
    // Look before changing anything, so a file moved aside keeps its bytes.
    std::string check;
    if ((rc = Run(db_, "PRAGMA quick_check", &check)) != SQLITE_OK) return failure(rc, "check");
    if (check != "ok") return {OpenStatus::Unusable, "check: " + check};
    std::string layout;
    if ((rc = Run(db_, kLayout, &layout)) != SQLITE_OK) return failure(rc, "check");
    if (!layout.empty() && layout != "prefs:key,value")
      return {OpenStatus::Unusable, "unknown tables " + layout};
  }
  // A new file is made without waiting for the disk: it holds no value yet, and one cut
  // short by a power loss is moved aside at the next start like any corrupt file.
  if (fresh && (rc = Run(db_, "PRAGMA synchronous=OFF")) != SQLITE_OK)
    return failure(rc, "journal");
  std::string mode;
  if ((rc = Run(db_, kJournalSettings, &mode)) != SQLITE_OK) return failure(rc, "journal");
  if (mode != "wal") return {OpenStatus::Unwritable, "journal mode stays " + mode};
  if ((rc = Run(db_, kCreateTable)) != SQLITE_OK) return failure(rc, "create table");
  if ((rc = Run(db_, kSynchronous)) != SQLITE_OK) return failure(rc, "journal");
  if ((rc = Run(db_, kJournalLimit)) != SQLITE_OK) return failure(rc, "journal");
  OpenResult loaded = LoadRows(db_);
  if (loaded.status != OpenStatus::Ok) return loaded;
  if ((rc = sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr)) != SQLITE_OK)
    return failure(rc, "prepare", true);
  if ((rc = sqlite3_prepare_v2(db_, kDelete, -1, &remove_, nullptr)) != SQLITE_OK)
    return failure(rc, "prepare", true);
  for (auto [sql, stmt] : {std::pair{"BEGIN", &begin_}, std::pair{"COMMIT", &commit_},
                           std::pair{"ROLLBACK", &rollback_}})
    if ((rc = sqlite3_prepare_v2(db_, sql, -1, stmt, nullptr)) != SQLITE_OK)
      return failure(rc, "prepare");
  // Write-backs happen on the checkpointer's thread; this hook only asks for them.
  checkpointer_ = std::make_unique<WalCheckpointer>(path_);
  sqlite3_wal_hook(db_, &PrefStore::OnCommit, this);
  return {OpenStatus::Ok, {}};
}

PrefStore::OpenResult PrefStore::LoadRows(sqlite3* db) {
  Statement read(db, kSelect);
  int rc = read.prepareResult();
  if (rc != SQLITE_OK) {
    bool unusable = MeansUnusableFile(rc) || (rc & 0xff) == SQLITE_ERROR;
    return {unusable ? OpenStatus::Unusable : OpenStatus::Unwritable,
            std::string("read: ") + sqlite3_errmsg(db)};
  }
  std::size_t ignored = 0;
  std::string firstIgnored;
  while ((rc = sqlite3_step(read.get())) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(read.get(), 0));
    const std::string_view key(text ? text : "",
                               static_cast<std::size_t>(sqlite3_column_bytes(read.get(), 0)));
    sqlite3_int64 value = sqlite3_column_int64(read.get(), 1);
    // Only this store writes the file, but a hand-edited value must not wrap silently.
    if (sqlite3_column_type(read.get(), 1) != SQLITE_INTEGER ||
        value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
      if (ignored++ == 0) firstIgnored = key;
      continue;
    }
    Store(key, static_cast<std::int32_t>(value));
  }
  if (rc != SQLITE_DONE) {
    values_.clear();
    bool unusable = MeansUnusableFile(rc);
    return {unusable ? OpenStatus::Unusable : OpenStatus::Unwritable,
            std::string("read: ") + sqlite3_errmsg(db)};
  }
  if (ignored > 0)
    ReportError("Preference store " + path_ + ": " + std::to_string(ignored) +
                " stored values are not 32-bit integers and are ignored (the first under key \"" +
                firstIgnored + "\")");
  return {OpenStatus::Ok, {}};
}

void PrefStore::LoadReadOnly(bool reportProblems) {
  // Opened by this process first: a missing store, its size and whether it is a file in
  // one look (the report opens thousands of them).
  const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return;
  }
  std::error_code ec;
  sqlite3* db = nullptr;
  // With a journal (a game running there, or killed) its values count: it is read
  // through its index, which exists beside it. Without one the file alone is the store:
  // a small one is read into memory and opened there, so that SQLite looks at nothing on
  // disk; a large one is opened as immutable. Either way nothing is made beside it (a
  // read-only folder has no room for the index either).
  const bool journal =
      fs::file_size(path_ + "-wal", ec) > 0 && !ec && fs::is_regular_file(path_ + "-shm", ec);
  int rc = SQLITE_OK;
  if (!journal && static_cast<std::uintmax_t>(st.st_size) <= kMaxInMemoryBytes) {
    rc = OpenInMemory(fd, static_cast<std::size_t>(st.st_size), &db);
  } else {
    const std::string name = journal ? path_ : FileUri(path_);
    const int flags = SQLITE_OPEN_READONLY | (journal ? 0 : SQLITE_OPEN_URI);
    rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
  }
  ::close(fd);
  std::string problem;
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // A store killed while it was being made has no table yet: it holds nothing, as the
    // game sees it.
    std::string layout;
    const bool empty = Run(db, kLayout, &layout) == SQLITE_OK && layout.empty();
    OpenResult loaded = empty ? OpenResult{OpenStatus::Ok, {}} : LoadRows(db);
    if (loaded.status != OpenStatus::Ok) {
      values_.clear();
      problem = loaded.problem;
    }
  } else {
    problem = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  }
  sqlite3_close(db);
  if (!problem.empty() && reportProblems)
    ReportError("Preference store " + path_ + " cannot be read (" + problem + ")");
}

std::string PrefStore::MoveAside() {
  std::string base = path_ + "." + TimeSuffix();
  std::string aside = base;
  std::error_code ec;
  for (int n = 2; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
  fs::rename(path_, aside, ec);
  if (ec) return {};
  // The journal belongs to the old file; its index is rebuilt from it when needed.
  fs::rename(path_ + "-wal", aside + "-wal", ec);
  fs::remove(path_ + "-shm", ec);
  return aside;
}

int PrefStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

bool PrefStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefStore::Store(std::string_view key, std::int32_t value) {
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(key, value);
  else
    it->second = value;
}

void PrefStore::SetInt(std::string_view key, int value) {
  Store(key, value);
  if (!db_) return;
  if (!degraded_ && Write(key, true, value)) return;
  MarkDirty(key);
  Recover();
}

void PrefStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
  if (!db_) return;
  if (!degraded_ && Write(key, false, 0)) return;
  MarkDirty(key);
  Recover();
}

// False after a failure, which leaves the store degraded.
bool PrefStore::Write(std::string_view key, bool present, int value) {
  if (groupDepth_ > 0 && !groupBegun_) {
    if (!Step(begin_)) {
      WriteFailed();
      return false;
    }
    groupBegun_ = true;
  }
  if (Put(key, present, value)) return true;
  WriteFailed();
  return false;
}

bool PrefStore::Put(std::string_view key, bool present, int value) {
  sqlite3_stmt* stmt = present ? upsert_ : remove_;
  BindKey(stmt, key);
  if (present) sqlite3_bind_int64(stmt, 2, value);
  return Step(stmt);
}

bool PrefStore::Step(sqlite3_stmt* stmt) {
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  return rc == SQLITE_DONE;
}

void PrefStore::EndGroup() {
  if (!db_) return;
  if (groupBegun_) {
    if (Step(commit_)) {
      groupBegun_ = false;
      return;
    }
    WriteFailed();
  }
  // The group's writes go again together, with whatever else is only in memory.
  if (degraded_) Recover();
}

int PrefStore::OnCommit(void* self, sqlite3* /*db*/, const char* /*name*/, int pages) {
  auto* store = static_cast<PrefStore*>(self);
  // Once per 1,000 pages: while commits come faster than write-backs the journal is not
  // started again, and asking at every commit would only keep the other thread busy.
  if (pages < kCheckpointPages) {
    store->nextCheckpointAt_ = kCheckpointPages;
  } else if (pages >= store->nextCheckpointAt_ && store->checkpointer_) {
    store->nextCheckpointAt_ = pages + kCheckpointPages;
    store->checkpointer_->Request();
  }
  return SQLITE_OK;
}

void PrefStore::WriteFailed() {
  NoteFailure();
  // A failed statement may leave its transaction open (a full disk during commit).
  if (!sqlite3_get_autocommit(db_)) Step(rollback_);
  // The group's earlier writes went with its transaction.
  if (groupBegun_) rewriteAll_ = true;
  groupBegun_ = false;
  degraded_ = true;
  // A full disk is worth trying again at once, once the journal has made room.
  if (diskFull_) nextRetry_ = {};
}

void PrefStore::NoteFailure() {
  writeProblem_ = sqlite3_errmsg(db_);
  // No room (a full disk, a quota, a file grown to the size the process may write): SQLite
  // says full, or that a write did not go through. Making room costs little either way.
  const int code = sqlite3_extended_errcode(db_);
  diskFull_ = (code & 0xff) == SQLITE_FULL || code == SQLITE_IOERR_WRITE;
}

void PrefStore::Recover() {
  // A group's writes reach the file together, at its end.
  if (groupDepth_ > 0 || !degraded_) return;
  // Other faults (a lock held by another program) are tried again at the next write-back.
  if (!diskFull_) return ReportStuck();
  const auto now = std::chrono::steady_clock::now();
  if (now < nextRetry_) return;
  nextRetry_ = now + kFullDiskRetry;
  // The journal is most of what the store holds on the disk: written back and cut short,
  // it leaves room for the writes.
  MakeRoom();
  if (!FlushDirty()) ReportStuck();
}

void PrefStore::MakeRoom() {
  sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

void PrefStore::ReportStuck() {
  if (writeErrorReported_) return;
  writeErrorReported_ = true;
  ReportError("Preference store " + path_ + " cannot be written (" + writeProblem_ +
              "); values are kept in memory until a write succeeds");
}

void PrefStore::MarkDirty(std::string_view key) {
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

bool PrefStore::FlushDirty() {
  auto failed = [this] {
    NoteFailure();
    if (!sqlite3_get_autocommit(db_)) Step(rollback_);
    return false;
  };
  if (Run(db_, "BEGIN IMMEDIATE") != SQLITE_OK) return failed();
  if (rewriteAll_) {
    if (Run(db_, kDeleteAll) != SQLITE_OK) return failed();
    for (const auto& [key, value] : values_)
      if (!Put(key, true, value)) return failed();
  } else {
    for (const std::string& key : dirty_) {
      auto it = values_.find(std::string_view(key));
      bool present = it != values_.end();
      if (!Put(key, present, present ? it->second : 0)) return failed();
    }
  }
  if (Run(db_, "COMMIT") != SQLITE_OK) return failed();
  dirty_.clear();
  rewriteAll_ = false;
  degraded_ = false;
  diskFull_ = false;
  writeProblem_.clear();
  return true;
}

void PrefStore::Checkpoint() {
  // Inside a group the values wait for its end, and so does the write-back.
  if (!db_ || groupDepth_ > 0) return;
  // With values only in memory the journal goes first: written back, it leaves room for
  // them. A reader in another process may hold it; it is written back next time.
  if (degraded_) {
    MakeRoom();
    if (!FlushDirty()) return ReportStuck();
  }
  MakeRoom();
}

void PrefStore::RequestCheckpoint() {
  if (!db_ || groupDepth_ > 0) return;
  if (degraded_) {
    if (diskFull_) MakeRoom();
    if (!FlushDirty()) return ReportStuck();
  }
  checkpointer_->Request();
}

int PrefStore::BackgroundCheckpoints() const {
  return checkpointer_ ? checkpointer_->Completed() : 0;
}

std::vector<std::pair<std::string, int>> PrefStore::All() const {
  std::vector<std::pair<std::string, int>> all;
  all.reserve(values_.size());
  for (const auto& [key, value] : values_) all.emplace_back(key, value);
  std::sort(all.begin(), all.end());
  return all;
}

}  // namespace ringside
