#pragma once

#include <atomic>

#include "platform/engine/Services.h"

namespace ringside {

// What outlives one run of the application on this device: internet reachability and
// the simulated backends (web answers, ad fill, remote values) that scenarios set.
// A restart builds a new engine on the same device.
class Device {
 public:
  bool IsOnline() const { return online_.load(std::memory_order_acquire); }
  void SetOnline(bool online) { online_.store(online, std::memory_order_release); }
  Services& backends() { return backends_; }

 private:
  std::atomic<bool> online_{true};
  Services backends_;
};

}  // namespace ringside
