#include "platform/prefs/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <mutex>

namespace ringside {

namespace {

namespace fs = std::filesystem;

// The kernel's lock belongs to an open file, so the process keeps one per folder and
// counts its holders: a second open of the same folder would be refused by the first.
struct Holding {
  int fd = -1;
  int holders = 0;
};

struct Registry {
  std::mutex mutex;
  std::map<std::string, Holding> folders;
};

Registry& Folders() {
  static Registry registry;
  return registry;
}

// The pid in the note, or nothing when there is no note (it is only for the message).
std::string OwnerIn(const std::string& note) {
  const int fd = open(note.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return {};
  char text[32] = {};
  const ssize_t n = pread(fd, text, sizeof text - 1, 0);
  close(fd);
  if (n <= 0) return {};
  std::string pid(text, static_cast<std::size_t>(n));
  while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
  return pid.find_first_not_of("0123456789") == std::string::npos ? pid : std::string();
}

void WriteOwner(const std::string& note) {
  const int fd = open(note.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return;  // a read-only folder: the lock holds without its note
  const std::string pid = std::to_string(getpid()) + "\n";
  (void)!write(fd, pid.data(), pid.size());
  close(fd);
}

}  // namespace

DataFolderLock::DataFolderLock(const std::string& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  fs::path canonical = fs::weakly_canonical(fs::absolute(folder, ec), ec);
  key_ = canonical.empty() ? folder : canonical.string();
  Registry& registry = Folders();
  std::lock_guard lock(registry.mutex);
  auto it = registry.folders.find(key_);
  if (it != registry.folders.end()) {
    ++it->second.holders;
    held_ = true;
    return;
  }
  const std::string note = (fs::path(key_) / kFileName).string();
  const int fd = open(key_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // no folder to guard
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    close(fd);
    if (error == EWOULDBLOCK) {
      const std::string owner = OwnerIn(note);
      throw DataFolderInUse("the data folder " + key_ + " is in use by another ringside process" +
                            (owner.empty() ? "" : " (pid " + owner + ")"));
    }
    return;  // a file system without locks: as before, unguarded
  }
  WriteOwner(note);
  registry.folders[key_] = Holding{fd, 1};
  held_ = true;
}

DataFolderLock::~DataFolderLock() {
  if (!held_) return;
  Registry& registry = Folders();
  std::lock_guard lock(registry.mutex);
  auto it = registry.folders.find(key_);
  if (it == registry.folders.end() || --it->second.holders > 0) return;
  // Closing the folder releases the lock; the note is the next owner's to write.
  close(it->second.fd);
  registry.folders.erase(it);
}

}  // namespace ringside
