#pragma once

#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// The player's coins ("Coins") in the object's own label, after `prefix`; the text
// changes only when the balance does.
class CoinBalance : public Component {
 public:
  static void Bind(TypeBuilder<CoinBalance>& b);
  void Update() override;

  std::string prefix = "Coins: ";

 private:
  std::optional<int> shown_;
};

}  // namespace ringside
