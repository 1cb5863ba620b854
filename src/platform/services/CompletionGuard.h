#pragma once

#include <mutex>
#include <utility>

namespace ringside {

// Lets a component's completions run on the completion thread without outliving the
// component: Run calls back only while the guard is open, and Close (from OnDestroy)
// waits for a callback that is running to end.
class CompletionGuard {
 public:
  template <class F>
  bool Run(F&& callback) {
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    std::forward<F>(callback)();
    return true;
  }
  void Close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }

 private:
  std::mutex mutex_;
  bool closed_ = false;
};

}  // namespace ringside
