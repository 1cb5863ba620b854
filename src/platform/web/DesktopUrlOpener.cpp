/*
 * Turns an address the game asks to open into one the desktop may be given, then passes it on.
 * Open records and logs each non-empty address, has DesktopAddress translate or refuse it, and
 * offers the result to the browser callback first and to a spawned opener process second. A
 * refused address still counts as opened in last_ and count_.
 */
#include "platform/web/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/web/WebAddress.h"

extern char** environ;

namespace ringside {

namespace {

// A path as a file:// address: every byte but the unreserved ones and '/' escaped.
std::string FileAddress(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "file://";
  for (const char c : path) {
    // Unsigned, so that the shift gives a table index from 0 to 15: a space, 0x20, becomes "%20".
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

}  // namespace

bool DesktopUrlOpener::SafeForDesktop(const std::string& address) {
  return WebAddress::IsWeb(address);
}

std::optional<std::string> DesktopUrlOpener::DesktopAddress(const std::string& address) const {
  if (SafeForDesktop(address)) return address;
  const std::optional<WebAddress> parts = WebAddress::Parse(address);
  if (!parts) return std::nullopt;
  if (parts->scheme == "market" && parts->host == "details" && parts->query &&
      parts->query->starts_with("id=") && !places_.detailsPage.empty()) {
    // Drops "id=" and appends the rest to the details page; the joined address is tested again
    // because that rest comes from the caller.
    std::string page = places_.detailsPage + parts->query->substr(3);
    if (SafeForDesktop(page)) return page;
    return std::nullopt;
  }
  if (parts->scheme != "file" || places_.contentDir.empty() || parts->query || parts->fragment)
    return std::nullopt;
  // Any other host would name a file on another machine.
  if (parts->hasAuthority && !parts->host.empty() && parts->host != "localhost")
    return std::nullopt;
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path pages = fs::canonical(fs::path(places_.contentDir) / "pages", ec);
  if (ec) return std::nullopt;
  const fs::path asked = parts->path.starts_with('/') ? fs::path(parts->path)
                                                      : fs::path(places_.contentDir) / parts->path;
  // Links are followed to the end: what is opened must lie in the pages folder.
  const fs::path real = fs::canonical(asked, ec);
  if (ec || !fs::is_regular_file(real, ec)) return std::nullopt;
  // Compares whole path components, so /game/pages2/a.html does not pass for /game/pages as it
  // would with a text prefix. Reaching the end of pages means that all its components matched.
  const auto [end, inside] = std::mismatch(pages.begin(), pages.end(), real.begin(), real.end());
  if (end != pages.end()) return std::nullopt;
  return FileAddress(real.string());
}

void DesktopUrlOpener::Open(const std::string& address) {
  if (address.empty()) return;
  last_ = address;
  ++count_;
  if (log_) log_->Info("Opening address " + MaskedAddress(address));
  if (!browser_ && !handToDesktop_) return;
  const std::optional<std::string> desktop = DesktopAddress(address);
  if (!desktop) {
    if (log_) log_->Warning("Not handing a non-web address to the desktop");
    return;
  }
  // A browser that returns false leaves the address to the desktop's opener, if that is allowed.
  if (browser_ && browser_(*desktop)) return;
  if (handToDesktop_) Spawn(*desktop);
}

void DesktopUrlOpener::Spawn(const std::string& address) {
  std::vector<std::string> args{desktopOpener_, address};
  // The pointers lead into args, which must stay unchanged until the spawn; the list has to end in
  // a null pointer.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // Returns the error number itself, and looks the opener up in PATH.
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
