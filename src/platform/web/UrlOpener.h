#pragma once

#include <string>

namespace ringside {

// Opening an address in the store or the browser, as an engine service
// (`services().Get<UrlOpener>()`). An empty address opens nothing.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual void Open(const std::string& address) = 0;
  // The last address opened (empty when none was).
  virtual const std::string& lastOpened() const = 0;
  virtual int openedCount() const = 0;
};

}  // namespace ringside
