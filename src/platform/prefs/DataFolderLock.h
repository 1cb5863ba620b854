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
// lock is the kernel's, on the folder itself (flock on the open folder): a killed process
// cannot leave it behind, and no file in the folder can be removed to lift it. Within one
// process any number of holders share it (tests and the simulator run many engines side
// by side), so it is counted per folder. The owner's process number is written to a note
// in the folder for the message a second process gives.
class DataFolderLock {
 public:
  static constexpr const char* kFileName = "ringside.lock";  // the note with the owner's pid

  // Creates the folder when it is missing. Throws DataFolderInUse, naming the folder,
  // when another process holds it. A folder that cannot be opened (there is none, or it is
  // a file) is not locked: nothing can be written there either.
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
