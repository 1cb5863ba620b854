/*
 * Remembers and logs each non-empty address, then starts the desktop's opener for it if that is
 * enabled and the address passes the web check.
 */
#include "platform/web/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/web/WebAddress.h"

extern char** environ;

namespace ringside {

bool DesktopUrlOpener::SafeForDesktop(const std::string& address) {
  return WebAddress::IsWeb(address);
}

void DesktopUrlOpener::Open(const std::string& address) {
  if (address.empty()) return;
  // Recorded before the checks below, so an address that is not handed on still counts as opened.
  last_ = address;
  ++count_;
  if (log_) log_->Info("Opening address " + MaskedAddress(address));
  if (!handToDesktop_) return;
  if (!SafeForDesktop(address)) {
    if (log_) log_->Warning("Not handing a non-web address to the desktop");
    return;
  }
  Spawn(address);
}

void DesktopUrlOpener::Spawn(const std::string& address) {
  std::vector<std::string> args{desktopOpener_, address};
  std::vector<char*> argv;
  // argv points into the strings of args, so args must be complete before this loop and outlive
  // the spawn call.
  for (auto& a : args) argv.push_back(a.data());
  // The spawn call finds the end of the arguments by this null.
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, desktopOpener_.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    if (log_) log_->Warning("Could not start " + desktopOpener_);
    return;
  }
  // Reap the opener without holding up the frame.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
}

}  // namespace ringside
