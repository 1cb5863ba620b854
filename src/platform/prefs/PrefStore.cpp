#include "platform/prefs/PrefStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "platform/engine/Engine.h"

namespace ringside {

// Minimal version: memory plus SQLite write-through. Hardening comes with its tests.
PrefStore::PrefStore() = default;

PrefStore::PrefStore(std::string dataDir, ErrorSink onError)
    : dataDir_(std::move(dataDir)), onError_(std::move(onError)) {
  Open();
}

PrefStore::~PrefStore() {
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
  if (upsert_) sqlite3_finalize(upsert_);
  if (remove_) sqlite3_finalize(remove_);
  upsert_ = remove_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void PrefStore::Open() {
  std::error_code ec;
  std::filesystem::create_directories(dataDir_, ec);
  path_ = (std::filesystem::path(dataDir_) / "prefs.sqlite").string();
  if (sqlite3_open(path_.c_str(), &db_) != SQLITE_OK) {
    ReportError("Preference store " + path_ + " cannot be opened; values are kept in memory only");
    DropDatabase();
    return;
  }
  sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr,
               nullptr);
  sqlite3_exec(db_, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, value INTEGER NOT NULL)",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* read = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &read, nullptr) == SQLITE_OK) {
    while (sqlite3_step(read) == SQLITE_ROW) {
      const char* key = reinterpret_cast<const char*>(sqlite3_column_text(read, 0));
      values_[key ? key : ""] = static_cast<std::int32_t>(sqlite3_column_int64(read, 1));
    }
  }
  sqlite3_finalize(read);
  sqlite3_prepare_v2(db_,
                     "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                     "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                     -1, &upsert_, nullptr);
  sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove_, nullptr);
}

int PrefStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

bool PrefStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefStore::SetInt(std::string_view key, int value) {
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), value);
  else
    it->second = value;
  if (!upsert_) return;
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int64(upsert_, 2, value);
  int rc = sqlite3_step(upsert_);
  sqlite3_reset(upsert_);
  if (rc != SQLITE_DONE && !failed_) {
    failed_ = true;
    ReportError("Preference store " + path_ + " cannot be written: " + sqlite3_errmsg(db_));
  }
}

void PrefStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
  if (!remove_) return;
  sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_step(remove_);
  sqlite3_reset(remove_);
}

void PrefStore::Checkpoint() {
  if (db_) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

std::vector<std::pair<std::string, int>> PrefStore::All() const {
  std::vector<std::pair<std::string, int>> all(values_.begin(), values_.end());
  std::sort(all.begin(), all.end());
  return all;
}

}  // namespace ringside
