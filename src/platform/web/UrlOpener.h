#pragma once

#include <functional>
#include <string>

namespace ringside {

// Opening an address in the store or the browser, as an engine service
// (`services().Get<UrlOpener>()`). An empty address opens nothing.
class UrlOpener {
 public:
  // How the player's host opens an address it is handed (the system's browser in a window,
  // the address shown on a terminal): true when it was opened.
  using Browser = std::function<bool(const std::string& address)>;

  virtual ~UrlOpener() = default;
  virtual void Open(const std::string& address) = 0;
  // The last address opened (empty when none was).
  virtual const std::string& lastOpened() const = 0;
  virtual int openedCount() const = 0;
  // The host's browser from now on (empty: none); only addresses safe to hand to the
  // desktop reach it.
  virtual void SetBrowser(Browser browser) = 0;
};

}  // namespace ringside
