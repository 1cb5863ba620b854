#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

class DefaultMainMenuScreen;
class GameObject;

// Swaps the main menu for the coin store panel and back.
class storecheck : public Component {
 public:
  static void Bind(TypeBuilder<storecheck>& b);

  void Start() override;
  void Update() override;

  void storeOn();
  void storeOff();

  Ref<GameObject> storeon;

 private:
  Ref<DefaultMainMenuScreen> dm;
  std::uint64_t searchedAt_ = ~std::uint64_t{0};  // the engine's activation count then
};

}  // namespace ringside
