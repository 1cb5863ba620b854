#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace ringside {

class WalCheckpointer;

// The persistent key-value store: 32-bit signed integers under case-sensitive keys.
// Reads are served from memory without allocating; every set and delete is committed
// to SQLite (WAL journal) before it returns, so a killed process loses nothing that was
// set. Inside a write group the commit waits for the group's end, and the group's writes
// reach the file together or not at all. The journal is written back into the database
// file on a thread of its own, never in a set, and kept small. A store file that is
// corrupt or not a database is moved aside and the game starts empty; a store that cannot
// be written keeps working in memory. When the disk is full the journal is written back
// to make room and the write tried again; while it still fails every value stays in
// memory and is tried again (at most once a second, and at each write-back) until a write
// succeeds. Each problem is one error line and never stops the game.
class PrefStore {
 public:
  using ErrorSink = std::function<void(const std::string&)>;

  // The writes of one game operation (a purchase, a win, a payout): from its start to its
  // end every set and delete goes to one transaction, committed once when the group ends.
  // Reads see the new values at once. A group inside another joins it.
  class [[nodiscard]] WriteGroup {
   public:
    explicit WriteGroup(PrefStore& store) : store_(store) { ++store_.groupDepth_; }
    ~WriteGroup() {
      if (--store_.groupDepth_ == 0) store_.EndGroup();
    }
    WriteGroup(const WriteGroup&) = delete;
    WriteGroup& operator=(const WriteGroup&) = delete;

   private:
    PrefStore& store_;
  };

  static constexpr const char* kFileName = "prefs.sqlite";

  // Opens (or creates) the store in `dataDir`.
  PrefStore(std::string dataDir, ErrorSink onError);
  // An in-memory store with no file.
  PrefStore();
  // The values of `dataDir`'s store, read without writing anything there (no folder, no
  // journal): a maker's tool looking at a player's folder, also while a game runs there
  // or after one was killed (the journal's values count). A file that cannot be read is
  // one error line and no values; it stays where it is. Sets stay in memory.
  static std::unique_ptr<PrefStore> ReadOnly(std::string dataDir, ErrorSink onError);
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // The store of the engine on this thread.
  static PrefStore& Current();

  int GetInt(std::string_view key, int defaultValue) const;
  int GetInt(std::string_view key) const { return GetInt(key, 0); }
  bool HasKey(std::string_view key) const;
  void SetInt(std::string_view key, int value);
  void DeleteKey(std::string_view key);

  // Writes the journal back into the database file and empties it, on the calling thread
  // (quit). Values that could not be written earlier (a full disk) are tried again first.
  void Checkpoint();
  // The same without waiting (pause): values not written earlier are tried again now, the
  // journal is written back on the store's own thread.
  void RequestCheckpoint();
  // While the disk is full: tries again to write what is only in memory, at most once a
  // second (a host asks every frame, so that room made elsewhere is used without waiting
  // for the next set). Does nothing, and allocates nothing, while the store is durable.
  void TryWritingAgain() { Recover(); }
  // Journal write-backs finished on the store's own thread so far.
  int BackgroundCheckpoints() const;
  // True while every value in memory is also in the file.
  bool IsDurable() const { return db_ != nullptr && !degraded_; }
  // Why the last write failed while the store is not durable (SQLite's words, "database
  // or disk is full"); empty while it is, or when there is no file to write.
  const std::string& WriteProblem() const { return writeProblem_; }
  std::vector<std::pair<std::string, int>> All() const;  // sorted by key
  const std::string& FilePath() const { return path_; }

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  enum class OpenStatus { Ok, Unusable, Unwritable };
  struct OpenResult {
    OpenStatus status;
    std::string problem;
  };

  void Open();
  OpenResult TryOpen(bool fresh);
  OpenResult LoadRows(sqlite3* db);
  void LoadReadOnly(bool reportProblems);
  std::string MoveAside();
  void Store(std::string_view key, std::int32_t value);  // in memory
  bool Write(std::string_view key, bool present, int value);
  bool Put(std::string_view key, bool present, int value);  // in the open transaction
  bool Step(sqlite3_stmt* stmt);
  void EndGroup();
  static int OnCommit(void* self, sqlite3* db, const char* name, int pages);
  void WriteFailed();
  void NoteFailure();  // the problem of the last failed statement
  // After a failed write, outside a group: makes room and writes what is only in memory,
  // when the disk was full and it is time to try again.
  void Recover();
  void MakeRoom();  // writes the journal back and cuts it short
  void ReportStuck();
  void MarkDirty(std::string_view key);
  bool FlushDirty();
  void ReportError(const std::string& text);
  void DropDatabase();

  // Room made with the store for the keys of a game (their map nodes and texts), so the
  // first set of a key allocates nothing until the room is used up; deleted keys give
  // theirs back. Beyond it the map allocates as usual.
  static constexpr std::size_t kKeyRoomBytes = 16 * 1024;
  static constexpr std::size_t kKeyBuckets = 256;
  std::unique_ptr<std::byte[]> keyRoom_ =
      std::make_unique_for_overwrite<std::byte[]>(kKeyRoomBytes);
  std::pmr::monotonic_buffer_resource keyArena_{keyRoom_.get(), kKeyRoomBytes};
  std::pmr::unsynchronized_pool_resource keyPool_{&keyArena_};
  std::pmr::unordered_map<std::pmr::string, std::int32_t, KeyHash, std::equal_to<>> values_{
      kKeyBuckets, KeyHash{}, std::equal_to<>{}, &keyPool_};
  std::string dataDir_;
  std::string path_;
  ErrorSink onError_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  std::unique_ptr<WalCheckpointer> checkpointer_;
  int nextCheckpointAt_ = 1000;  // journal pages
  int groupDepth_ = 0;
  bool groupBegun_ = false;  // the open group has begun its transaction
  // A failed group cannot tell which of its keys reached the file: the next flush
  // writes the whole store again.
  bool rewriteAll_ = false;
  // After a failed write the file lags behind memory: these keys are written again at
  // the next checkpoint, and until then sets stay in memory only.
  bool degraded_ = false;
  std::unordered_set<std::string, KeyHash, std::equal_to<>> dirty_;
  bool diskFull_ = false;  // the last failure was for lack of room
  std::string writeProblem_;
  std::chrono::steady_clock::time_point nextRetry_{};
  bool writeErrorReported_ = false;  // one error line per run, not per write
};

}  // namespace ringside
