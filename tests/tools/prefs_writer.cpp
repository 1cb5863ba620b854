// Writes preferences in a loop for the kill test: operation i of the shared plan, and
// after each one has returned, "done i" on stdout. With a file-size limit it stands in
// for a full disk: it runs COUNT operations, prints what the store holds in memory and
// quits normally; --full-after N brings the limit down to a page after operation N (whose
// group has ended), so that no write fits any more: the disk is full for good. With
// --group N the operations go in write groups of N.
//
//   prefs_writer DIR START [COUNT] [--file-size-limit BYTES] [--full-after N]
//                [--lift-limit-before-quit] [--group N]
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "PrefsWriterPlan.h"
#include "platform/prefs/PrefStore.h"

namespace {

void WriteLine(const std::string& line) {
  // Unbuffered: a line on the pipe means the operation before it has returned.
  std::string text = line + "\n";
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(STDOUT_FILENO, p, left);
    if (n <= 0) std::_Exit(3);
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

void SetFileSizeLimit(rlim_t bytes) {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = bytes;
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(4);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace ringside;
  if (argc < 3) {
    std::cerr << "usage: prefs_writer DIR START [COUNT] [--file-size-limit BYTES] "
                 "[--lift-limit-before-quit]\n";
    return 2;
  }
  std::string dir = argv[1];
  long start = std::strtol(argv[2], nullptr, 10);
  long count = 10'000'000;
  long sizeLimit = -1;
  bool lift = false;
  long group = 1;
  long fullAfter = -1;
  for (int a = 3; a < argc; ++a) {
    if (std::strcmp(argv[a], "--file-size-limit") == 0 && a + 1 < argc) {
      sizeLimit = std::strtol(argv[++a], nullptr, 10);
    } else if (std::strcmp(argv[a], "--full-after") == 0 && a + 1 < argc) {
      fullAfter = std::strtol(argv[++a], nullptr, 10);
    } else if (std::strcmp(argv[a], "--group") == 0 && a + 1 < argc) {
      group = std::max(1L, std::strtol(argv[++a], nullptr, 10));
    } else if (std::strcmp(argv[a], "--lift-limit-before-quit") == 0) {
      lift = true;
    } else {
      count = std::strtol(argv[a], nullptr, 10);
    }
  }
  if (sizeLimit >= 0) {
    // Past the limit a write fails with EFBIG instead of killing the process.
    std::signal(SIGXFSZ, SIG_IGN);
    SetFileSizeLimit(static_cast<rlim_t>(sizeLimit));
  }
  {
    PrefStore store(dir, [](const std::string& text) { std::cerr << "[error] " << text << '\n'; });
    for (long first = start; first < start + count; first += group) {
      const long end = std::min(first + group, start + count);
      {
        PrefStore::WriteGroup together(store);
        for (long i = first; i < end; ++i) {
          if (writer_plan::IsDelete(i))
            store.DeleteKey(writer_plan::KeyOf(i));
          else
            store.SetInt(writer_plan::KeyOf(i), writer_plan::ValueOf(i));
        }
      }
      // Done once the group has ended, that is once it has been committed.
      for (long i = first; i < end; ++i) WriteLine("done " + std::to_string(i));
      if (fullAfter >= 0 && end - 1 >= fullAfter && end - 1 - fullAfter < group)
        SetFileSizeLimit(4096);
    }
    for (const auto& [key, value] : store.All())
      WriteLine("value " + key + " " + std::to_string(value));
    if (lift) SetFileSizeLimit(RLIM_INFINITY);
  }  // quit: the store is checkpointed and closed
  return 0;
}
