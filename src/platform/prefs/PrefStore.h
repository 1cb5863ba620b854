#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace ringside {

// The persistent key-value store: 32-bit signed integers under case-sensitive keys.
// Reads are served from memory without allocating; every set and delete is committed
// to SQLite (WAL journal) before it returns, so a killed process loses nothing that was
// set. A store that cannot be written keeps working in memory.
class PrefStore {
 public:
  using ErrorSink = std::function<void(const std::string&)>;

  // Opens (or creates) the store in `dataDir`. Problems are reported through `onError`
  // (one line each) and never stop the game.
  PrefStore(std::string dataDir, ErrorSink onError);
  // An in-memory store with no file.
  PrefStore();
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

  // Writes the journal back into the database file (pause and quit).
  void Checkpoint();
  bool IsDurable() const { return db_ != nullptr; }
  std::vector<std::pair<std::string, int>> All() const;  // sorted by key
  const std::string& FilePath() const { return path_; }

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  void Open();
  void ReportError(const std::string& text);
  void DropDatabase();

  std::unordered_map<std::string, std::int32_t, KeyHash, std::equal_to<>> values_;
  std::string dataDir_;
  std::string path_;
  ErrorSink onError_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  bool failed_ = false;  // one error line per failure, not per write
};

}  // namespace ringside
