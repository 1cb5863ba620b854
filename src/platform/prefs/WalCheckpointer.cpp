#include "platform/prefs/WalCheckpointer.h"

#include <sqlite3.h>

namespace ringside {

namespace {

// The main connection may hold the write lock for a commit: wait for it here, never there.
constexpr int kBusyTimeoutMs = 2000;

}  // namespace

WalCheckpointer::~WalCheckpointer() {
  if (!thread_.joinable()) return;
  stopping_.store(true);
  requested_.store(true);
  requested_.notify_one();
  thread_.join();
}

void WalCheckpointer::Request() {
  if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  requested_.store(true);
  requested_.notify_one();
}

void WalCheckpointer::Run() {
  sqlite3* db = nullptr;
  while (true) {
    requested_.wait(false);
    if (stopping_.load()) break;
    requested_.store(false);
    CheckpointOnce(db);
  }
  sqlite3_close(db);
}

void WalCheckpointer::CheckpointOnce(sqlite3*& db) {
  if (!db) {
    // Never creates the file: a store that moved its file aside has no journal here.
    if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
      sqlite3_close(db);
      db = nullptr;
      return;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // A connection learns that the file is in WAL mode only once it has read it.
    if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) !=
        SQLITE_OK) {
      sqlite3_close(db);
      db = nullptr;
      return;
    }
  }
  // A failure (a full disk, a reader holding old frames) leaves the journal as it is: the
  // values are safe in it and the next request tries again.
  if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) ==
      SQLITE_OK)
    completed_.fetch_add(1);
}

}  // namespace ringside
