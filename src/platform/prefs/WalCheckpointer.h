#pragma once

#include <atomic>
#include <string>
#include <thread>

struct sqlite3;

namespace ringside {

// Writes a store's journal back into its database file on a thread of its own, over a
// connection of its own, so that no commit on the main thread ever waits for it. A
// passive checkpoint takes no lock a writer needs: commits go on while it runs, and one
// killed halfway is finished by the next (the journal stays the record until then).
// The thread starts with the first request.
class WalCheckpointer {
 public:
  explicit WalCheckpointer(std::string path) : path_(std::move(path)) {}
  ~WalCheckpointer();  // waits for a checkpoint in progress, then ends the thread
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  // Returns at once; requests made while one runs are served by one more checkpoint.
  // Allocates nothing after the first call.
  void Request();
  // Checkpoints finished so far (for tests and benchmarks).
  int Completed() const { return completed_.load(); }

 private:
  void Run();
  void CheckpointOnce(sqlite3*& db);

  std::string path_;
  std::atomic<bool> requested_{false};
  std::atomic<bool> stopping_{false};
  std::atomic<int> completed_{0};
  std::thread thread_;
};

}  // namespace ringside
