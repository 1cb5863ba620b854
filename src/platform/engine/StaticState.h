#pragma once

#include <functional>
#include <vector>

namespace ringside {

// Class-wide values that must take their initial value at every application start
// (a restart in the same process included) register a reset here.
class StaticState {
 public:
  static bool OnApplicationStart(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
    return true;
  }
  static void ResetAll() {
    for (auto& reset : Resets()) reset();
  }

 private:
  static std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
  }
};

}  // namespace ringside
