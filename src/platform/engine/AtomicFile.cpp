/*
 * Writes a whole file in steps that run only while no earlier one has failed. The first failure's
 * message is kept in error, and the temporary file is then removed.
 */
#include "platform/engine/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace ringside {

std::string AtomicFile::Write(const std::string& path, std::string_view contents) {
  // The same folder keeps the rename within one filesystem, and the process id keeps two processes
  // off each other's temporary file.
  const std::string temp = path + ".tmp" + std::to_string(getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot create " + temp + ": " + std::strerror(errno);
  std::string error;
  for (std::size_t done = 0; done < contents.size() && error.empty();) {
    // A write may take only part: if 4 of 10 bytes go, the next starts at offset 4 with 6 left.
    const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      error = "cannot write " + temp + ": " + std::strerror(errno);
    else
      done += static_cast<std::size_t>(n);
  }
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

}  // namespace ringside
