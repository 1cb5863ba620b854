#pragma once

#include <stdexcept>
#include <string>

namespace ringside {

// Another process owns the data folder.
class DataFolderInUse : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Ownership of a data folder by one process at a time, so that a second game or a
// maker's `prefs set` cannot write values that the running game then writes over. The
// lock is the kernel's (flock on a file in the folder): a killed process cannot leave it
// behind. Within one process any number of holders share it (tests and the simulator run
// many engines side by side), so it is counted per folder.
class DataFolderLock {
 public:
  static constexpr const char* kFileName = "ringside.lock";

  // Creates the folder when it is missing. Throws DataFolderInUse, naming the folder,
  // when another process holds it. A folder where no lock file can be made (read-only)
  // is not locked: nothing can be written there either.
  explicit DataFolderLock(const std::string& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  bool Held() const { return held_; }

 private:
  std::string key_;  // the folder's canonical path
  bool held_ = false;
};

}  // namespace ringside
