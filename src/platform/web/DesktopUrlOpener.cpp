#include "platform/web/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <thread>
#include <vector>

#include "platform/engine/Log.h"

extern char** environ;

namespace ringside {
namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool SecretName(const std::string& name) {
  static const char* const words[] = {"token", "key", "secret", "pass", "auth", "sig", "session"};
  std::string lower = Lower(name);
  return std::any_of(std::begin(words), std::end(words),
                     [&](const char* w) { return lower.find(w) != std::string::npos; });
}

}  // namespace

std::string DesktopUrlOpener::Masked(const std::string& address) {
  std::string out = address;
  // user:password@host
  std::size_t scheme = out.find("://");
  if (scheme != std::string::npos) {
    std::size_t hostStart = scheme + 3;
    std::size_t hostEnd = out.find_first_of("/?#", hostStart);
    std::size_t at = out.rfind('@', hostEnd == std::string::npos ? out.size() : hostEnd);
    if (at != std::string::npos && at >= hostStart) out.replace(hostStart, at - hostStart, "***");
  }
  std::size_t query = out.find('?');
  if (query == std::string::npos) return out;
  std::size_t fragment = out.find('#', query);
  std::string tail = fragment == std::string::npos ? "" : out.substr(fragment);
  std::string params = out.substr(
      query + 1, fragment == std::string::npos ? std::string::npos : fragment - query - 1);
  std::string rebuilt;
  std::size_t start = 0;
  while (start <= params.size()) {
    std::size_t end = params.find('&', start);
    std::string pair =
        params.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::size_t eq = pair.find('=');
    if (eq != std::string::npos && SecretName(pair.substr(0, eq)))
      pair = pair.substr(0, eq) + "=***";
    if (!rebuilt.empty() || start > 0) rebuilt += '&';
    rebuilt += pair;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out.substr(0, query + 1) + rebuilt + tail;
}

bool DesktopUrlOpener::SafeForDesktop(const std::string& address) {
  static const std::regex web(R"(^https?://[^\s]+$)", std::regex::icase);
  return std::regex_match(address, web);
}

void DesktopUrlOpener::Open(const std::string& address) {
  if (address.empty()) return;
  last_ = address;
  ++count_;
  if (log_) log_->Info("Opening address " + Masked(address));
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
  for (auto& a : args) argv.push_back(a.data());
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
