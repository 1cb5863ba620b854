#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// The shop as the player meets it: it sells the next fighter the player sees locked, for
// the coin balance. Placed after the shop list's MyCharactors on the same object, it keeps
// the wallet filled from the balance and the list on the fighter a purchase opens, so the
// price shown is what the buy button pays and the fighter shown is what it opens. Once
// every fighter is open, `soldOut` replaces `forSale`.
class ShopOffer : public Component {
 public:
  static void Bind(TypeBuilder<ShopOffer>& b);

  void OnEnable() override;
  void Update() override;

  std::vector<Ref<GameObject>> forSale;
  Ref<GameObject> soldOut;

 private:
  int fighterCount_ = 0;  // the selection's fighters, counted when the shop opens
  bool placed_ = false;
  std::optional<int> offered_;
};

}  // namespace ringside
