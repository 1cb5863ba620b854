#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// A tap on its object gives the scene the sky material skybox1.
class skyboxtest : public Component {
 public:
  static void Bind(TypeBuilder<skyboxtest>& b) { b.Field("skybox1", &skyboxtest::skybox1); }
  void OnPointerDown() override;

  std::string skybox1;
};

}  // namespace ringside
