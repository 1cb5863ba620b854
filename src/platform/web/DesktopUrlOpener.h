#pragma once

#include <string>

#include "platform/web/UrlOpener.h"

namespace ringside {

class Log;

// Records each address and writes it to the log masked (MaskedAddress; the
// terminal build shows the log). When allowed, it also hands an http(s) address to the
// desktop's opener as the one argument of a spawned process, never through a shell.
class DesktopUrlOpener : public UrlOpener {
 public:
  DesktopUrlOpener(Log* log, bool handToDesktop, std::string desktopOpener = "xdg-open")
      : log_(log), handToDesktop_(handToDesktop), desktopOpener_(std::move(desktopOpener)) {}

  void Open(const std::string& address) override;
  const std::string& lastOpened() const override { return last_; }
  int openedCount() const override { return count_; }

  // Only plain web addresses go to the desktop: no other scheme, no option-like text.
  static bool SafeForDesktop(const std::string& address);

 private:
  void Spawn(const std::string& address);

  Log* log_;
  bool handToDesktop_;
  std::string desktopOpener_;
  std::string last_;
  int count_ = 0;
};

}  // namespace ringside
