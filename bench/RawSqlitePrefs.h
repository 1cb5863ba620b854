// The store's file layout and journal settings written by hand with SQLite alone: the
// baseline the store's benchmarks stand beside.
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>

namespace ringside {

class RawSqlitePrefs {
 public:
  explicit RawSqlitePrefs(const std::string& path);
  ~RawSqlitePrefs();
  RawSqlitePrefs(const RawSqlitePrefs&) = delete;
  RawSqlitePrefs& operator=(const RawSqlitePrefs&) = delete;

  // One upsert in its own commit; false with `Error()` when SQLite refused it.
  bool Set(std::string_view key, long long value);
  const char* Error() const { return sqlite3_errmsg(db_); }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
};

}  // namespace ringside
