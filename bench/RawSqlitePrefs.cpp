/*
 * Keeps integer preferences in a SQLite table through one upsert statement, prepared once by the
 * constructor and run again by every Set, so a set costs no SQL parsing.
 */
#include "RawSqlitePrefs.h"

namespace ringside {

RawSqlitePrefs::RawSqlitePrefs(const std::string& path) {
  sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  sqlite3_exec(db_,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; "
               "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
               "WITHOUT ROWID",
               nullptr, nullptr, nullptr);
  sqlite3_prepare_v2(db_,
                     "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                     "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                     -1, &upsert_, nullptr);
}

RawSqlitePrefs::~RawSqlitePrefs() {
  // Finalized first, as sqlite3_close refuses to close a connection that still has a prepared
  // statement.
  sqlite3_finalize(upsert_);
  sqlite3_close(db_);
}

bool RawSqlitePrefs::Set(std::string_view key, long long value) {
  // Bound without a copy: the key's bytes need to stay valid until the step below has run.
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int64(upsert_, 2, value);
  const bool done = sqlite3_step(upsert_) == SQLITE_DONE;
  sqlite3_reset(upsert_);
  return done;
}

}  // namespace ringside
