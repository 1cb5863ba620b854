#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// A second switcher over its object's children; "Index" is only reset, never advanced.
class NewBehaviourScript1 : public Component {
 public:
  static void Bind(TypeBuilder<NewBehaviourScript1>& b);

  void Start() override;
  void NextCube();
  void PreviousCube();

 private:
  void Step(int from, int to);
};

}  // namespace ringside
