#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// Marks a panel's Back or Close button as its way back: a keyboard's Esc presses it while
// the panel has the focus, so the player leaves the panel as its own button would.
class WayBack : public Component {
 public:
  static void Bind(TypeBuilder<WayBack>&) {}
};

}  // namespace ringside
