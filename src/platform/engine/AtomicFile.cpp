/*
 * Writes through a temporary file beside the target and clears out those whose writers are gone.
 * The two agree on a name, such as save.tmp123 for process 123: Write builds it from its own
 * number, and RemoveStale reads the number back to ask whether that process still runs.
 */
#include "platform/engine/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace ringside {

namespace {

constexpr std::string_view kTempMark = ".tmp";

std::string TempPath(const std::string& path) {
  return path + std::string(kTempMark) + std::to_string(getpid());
}

}  // namespace

std::string AtomicFile::Write(const std::string& path, std::string_view contents) {
  const std::string temp = TempPath(path);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot create " + temp + ": " + std::strerror(errno);
  std::string error;
  for (std::size_t done = 0; done < contents.size() && error.empty();) {
    // May take only part: of 10000 bytes with 4096 taken, the next round starts at offset 4096.
    const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      error = "cannot write " + temp + ": " + std::strerror(errno);
    else
      done += static_cast<std::size_t>(n);
  }
  // Comes before the rename, or a crash could leave the new name on contents not yet on the disk.
  if (error.empty() && ::fsync(fd) != 0)
    error = "cannot flush " + temp + ": " + std::strerror(errno);
  ::close(fd);
  if (error.empty() && std::rename(temp.c_str(), path.c_str()) != 0)
    error = "cannot rename " + temp + " to " + path + ": " + std::strerror(errno);
  if (!error.empty()) {
    ::unlink(temp.c_str());
    return error;
  }
  // The rename itself lasts once the folder's entry is on the disk.
  const std::string folder = std::filesystem::path(path).parent_path().string();
  if (const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_CLOEXEC);
      dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

void AtomicFile::RemoveStale(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path file(path);
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  const std::string prefix = file.filename().string() + std::string(kTempMark);
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(prefix)) continue;
    const std::string pid = name.substr(prefix.size());
    // An older writer's temporary file had no process number.
    if (!pid.empty() && pid.find_first_not_of("0123456789") != std::string::npos) continue;
    // Nine digits at most fit pid_t without overflow; a longer number is taken to have no owner.
    if (!pid.empty() && pid.size() < 10) {
      const auto owner = static_cast<pid_t>(std::stol(pid));
      // Signal 0 sends nothing and only asks whether the process exists. EPERM means it does but
      // belongs to another user, so its file stays.
      if (owner == getpid() || ::kill(owner, 0) == 0 || errno == EPERM) continue;
    }
    std::error_code ignored;
    fs::remove(it->path(), ignored);
  }
}

}  // namespace ringside
