#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/widgets/Renderer.h"

namespace ringside {

// Draws its object with the first material, and with the second once tapped.
class colortest : public Component {
 public:
  static void Bind(TypeBuilder<colortest>& b) { b.Field("mat", &colortest::mat); }
  void Start() override;
  void OnPointerDown() override;

  std::vector<std::string> mat;

 private:
  void UseMaterial(std::size_t i);
  Ref<Renderer> ren;
};

}  // namespace ringside
