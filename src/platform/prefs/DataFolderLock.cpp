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
// counts its holders: a second open of the same file would be refused by the first.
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

std::string OwnerOf(int fd) {
  char text[32] = {};
  const ssize_t n = pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return {};
  std::string pid(text, static_cast<std::size_t>(n));
  while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
  return pid.find_first_not_of("0123456789") == std::string::npos ? pid : std::string();
}

void WriteOwner(int fd) {
  const std::string pid = std::to_string(getpid()) + "\n";
  if (ftruncate(fd, 0) == 0) (void)!pwrite(fd, pid.data(), pid.size(), 0);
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
  const std::string path = (fs::path(key_) / kFileName).string();
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;  // a read-only folder: nothing to guard
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    const std::string owner = OwnerOf(fd);
    close(fd);
    if (error == EWOULDBLOCK)
      throw DataFolderInUse("the data folder " + key_ + " is in use by another ringside process" +
                            (owner.empty() ? "" : " (pid " + owner + ")"));
    return;  // a file system without locks: as before, unguarded
  }
  WriteOwner(fd);
  registry.folders[key_] = Holding{fd, 1};
  held_ = true;
}

DataFolderLock::~DataFolderLock() {
  if (!held_) return;
  Registry& registry = Folders();
  std::lock_guard lock(registry.mutex);
  auto it = registry.folders.find(key_);
  if (it == registry.folders.end() || --it->second.holders > 0) return;
  // Closing the file releases the lock; the file stays for the next owner.
  close(it->second.fd);
  registry.folders.erase(it);
}

}  // namespace ringside
