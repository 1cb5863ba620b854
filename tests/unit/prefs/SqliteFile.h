/*
 * Opens a database file over its own SQLite connection and runs raw SQL on it, so a test can
 * compare what is really in the file. Exec is for statements whose rows don't matter, Text turns a
 * result into one string, and Rows loads the prefs table into a map. The connection lives as long
 * as the object, and copying is disabled so that it is closed only once.
 */
#pragma once

#include <sqlite3.h>

#include <map>
#include <stdexcept>
#include <string>

namespace ringside::testing {

// Looks at a store file with plain SQLite, the way a second program would.
class SqliteFile {
 public:
  // The default flags leave out SQLITE_OPEN_CREATE, so a missing file throws instead of appearing
  // as a new, empty database.
  explicit SqliteFile(const std::string& path, int flags = SQLITE_OPEN_READWRITE) {
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK)
      throw std::runtime_error("cannot open " + path + ": " + sqlite3_errmsg(db_));
    // Waits up to five seconds for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db_, 5000);
  }
  ~SqliteFile() { sqlite3_close(db_); }
  SqliteFile(const SqliteFile&) = delete;
  SqliteFile& operator=(const SqliteFile&) = delete;

  sqlite3* db() const { return db_; }

  void Exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      // The message belongs to SQLite, so it is copied before sqlite3_free releases it.
      std::string text = error ? error : "?";
      sqlite3_free(error);
      throw std::runtime_error(sql + ": " + text);
    }
  }
  // Every row of the query, first column as text joined by "|" over the others.
  std::string Text(const std::string& sql) {
    std::string out;
    sqlite3_stmt* stmt = nullptr;
    // Unlike Exec and Rows, a failure here comes back as text, so it shows up in the failed
    // comparison.
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
      return std::string("error: ") + sqlite3_errmsg(db_);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      if (!out.empty()) out += "\n";
      for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
        if (c > 0) out += "|";
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
        // SQLite returns a null pointer for an SQL NULL, which must not be appended to a string.
        out += t ? t : "NULL";
      }
    }
    if (rc != SQLITE_DONE) out += std::string("error: ") + sqlite3_errmsg(db_);
    sqlite3_finalize(stmt);
    return out;
  }
  std::string IntegrityCheck() { return Text("PRAGMA integrity_check"); }
  std::map<std::string, long long> Rows() {
    std::map<std::string, long long> rows;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(db_));
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      // Taking the length from the column keeps a key that contains a zero byte whole.
      std::string key(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                      static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
      rows[key] = sqlite3_column_int64(stmt, 1);
    }
    sqlite3_finalize(stmt);
    return rows;
  }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace ringside::testing
