/*
 * Swaps its renderer's shared material by index: entry 0 of mat at start, entry 1 on a pointer
 * press.
 */
#include "scene/colortest.h"

#include <string>

#include "platform/engine/Engine.h"

namespace ringside {

void colortest::Start() {
  ren = GetComponent<Renderer>();
  UseMaterial(0);
}

void colortest::OnPointerDown() {
  // Looks again if no renderer is held yet, as on a press before Start.
  if (!ren) ren = GetComponent<Renderer>();
  UseMaterial(1);
}

void colortest::UseMaterial(std::size_t i) {
  Renderer* renderer = ren.Get();
  if (!renderer) return;
  if (i >= mat.size()) {
    engine().log().Warning("colortest: no material " + std::to_string(i) + " on " +
                           gameObject().name());
    return;
  }
  renderer->sharedMaterial = mat[i];
}

RINGSIDE_REGISTER_COMPONENT(colortest)

}  // namespace ringside
