#pragma once

#include <optional>
#include <string>

#include "platform/web/UrlOpener.h"

namespace ringside {

class Log;

// Records each address and writes it to the log masked (MaskedAddress). Addresses safe
// to hand to the desktop (DesktopAddress) go to the host's browser when one is set; when
// none is, and when allowed, an http(s) or content page address goes to the desktop's
// opener as the one argument of a spawned process, never through a shell.
class DesktopUrlOpener : public UrlOpener {
 public:
  struct Places {
    std::string contentDir;   // where "file:" addresses of the game's own pages are
    std::string detailsPage;  // the store's web details page, ending in "id="
  };

  DesktopUrlOpener(Log* log, bool handToDesktop, std::string desktopOpener = "xdg-open",
                   Places places = {})
      : log_(log),
        handToDesktop_(handToDesktop),
        desktopOpener_(std::move(desktopOpener)),
        places_(std::move(places)) {}

  void Open(const std::string& address) override;
  const std::string& lastOpened() const override { return last_; }
  int openedCount() const override { return count_; }
  void SetBrowser(Browser browser) override { browser_ = std::move(browser); }

  // Only plain web addresses go to the desktop: no other scheme, no option-like text.
  static bool SafeForDesktop(const std::string& address);
  // What the desktop is given for an address, or nothing when it is not safe to give: a
  // plain web address as it is; a "file:" address naming a page of the content's pages/
  // folder (relative to the content folder, or absolute) as an absolute file:// address;
  // the store's "market://details?id=X" as the store's web page for X.
  std::optional<std::string> DesktopAddress(const std::string& address) const;

 private:
  void Spawn(const std::string& address);

  Log* log_;
  bool handToDesktop_;
  std::string desktopOpener_;
  Places places_;
  Browser browser_;
  std::string last_;
  int count_ = 0;
};

}  // namespace ringside
