#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace ringside {

// The persistent key-value store: 32-bit signed integers under case-sensitive keys.
// Reads are served from memory without allocating; every set and delete is committed
// to SQLite (WAL journal) before it returns, so a killed process loses nothing that was
// set. A store file that is corrupt or not a database is moved aside and the game starts
// empty; a store that cannot be written keeps working in memory. Each problem is one
// error line and never stops the game.
class PrefStore {
 public:
  using ErrorSink = std::function<void(const std::string&)>;

  static constexpr const char* kFileName = "prefs.sqlite";

  // Opens (or creates) the store in `dataDir`.
  PrefStore(std::string dataDir, ErrorSink onError);
  // An in-memory store with no file.
  PrefStore();
  // The values of `dataDir`'s store, read without writing anything there (no folder, no
  // journal): a maker's tool looking at a player's folder. Sets stay in memory.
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

  // Writes the journal back into the database file (pause and quit). Values that could
  // not be written earlier (a full disk) are tried again first.
  void Checkpoint();
  // True while every value in memory is also in the file.
  bool IsDurable() const { return db_ != nullptr && !degraded_; }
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
  OpenResult TryOpen();
  OpenResult LoadRows(sqlite3* db);
  void LoadReadOnly();
  std::string MoveAside();
  bool Write(std::string_view key, bool present, int value);
  void WriteFailed(std::string_view key);
  void MarkDirty(std::string_view key);
  bool FlushDirty();
  void ReportError(const std::string& text);
  void DropDatabase();

  std::unordered_map<std::string, std::int32_t, KeyHash, std::equal_to<>> values_;
  std::string dataDir_;
  std::string path_;
  ErrorSink onError_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  // After a failed write the file lags behind memory: these keys are written again at
  // the next checkpoint, and until then sets stay in memory only.
  bool degraded_ = false;
  std::unordered_set<std::string, KeyHash, std::equal_to<>> dirty_;
  bool writeErrorReported_ = false;  // one error line per run, not per write
};

}  // namespace ringside
