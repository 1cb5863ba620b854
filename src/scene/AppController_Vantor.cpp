/*
 * Converts lengths between a fixed reference layout and the actual screen, and switches groups of
 * objects or their colliders. The getM functions go from layout to screen and the getR functions
 * back, so a matching pair cancels out apart from rounding. The screen size is read from the
 * settings on each call, so nothing here has to be refreshed when it changes.
 */
#include "scene/AppController_Vantor.h"

#include "platform/engine/Engine.h"
#include "platform/engine/widgets/Collider2D.h"

namespace ringside {
namespace {
// A size that is missing or not positive falls back to the reference layout, so the
// conversions never divide by zero.
float ScreenSize(const char* path, float fallback) {
  // With no engine running the reference size is used, and lengths come out unchanged apart from
  // rounding.
  const Engine* engine = Engine::CurrentOrNull();
  float size = engine ? engine->settings().Get<float>(path, fallback) : fallback;
  // Written as greater than zero so that a NaN also falls back.
  return size > 0.0f ? size : fallback;
}
}  // namespace

void AppController_Vantor::Bind(TypeBuilder<AppController_Vantor>& b) {
  b.StaticOperation("getMWidth", &AppController_Vantor::getMWidth);
  b.StaticOperation("getMHeight", &AppController_Vantor::getMHeight);
  b.StaticOperation("getRWidth", &AppController_Vantor::getRWidth);
  b.StaticOperation("getRHeight", &AppController_Vantor::getRHeight);
  b.StaticOperation("ButtonsOff", &AppController_Vantor::ButtonsOff);
  b.StaticOperation("CollidersOff", &AppController_Vantor::CollidersOff);
}

float AppController_Vantor::ScreenWidth() { return ScreenSize("display.width", kReferenceWidth); }

float AppController_Vantor::ScreenHeight() {
  return ScreenSize("display.height", kReferenceHeight);
}

// The two factors of 100 cancel, leaving width times screen over reference: on a screen twice the
// reference width, 50 becomes 100.
float AppController_Vantor::getMWidth(float pWidth) {
  return pWidth * 100.0f / kReferenceWidth / 100.0f * ScreenWidth();
}

float AppController_Vantor::getMHeight(float pHeight) {
  return pHeight * 100.0f / kReferenceHeight / 100.0f * ScreenHeight();
}

float AppController_Vantor::getRWidth(float pWidth) {
  return pWidth * 100.0f / ScreenWidth() / 100.0f * kReferenceWidth;
}

float AppController_Vantor::getRHeight(float pHeight) {
  return pHeight * 100.0f / ScreenHeight() / 100.0f * kReferenceHeight;
}

// The flag is the state to set, so true switches the objects on; empty references are skipped.
void AppController_Vantor::ButtonsOff(std::vector<Ref<GameObject>> objects, bool trueOrFalse) {
  for (const Ref<GameObject>& object : objects)
    if (GameObject* o = object.Get()) o->SetActive(trueOrFalse);
}

// Touches only the collider, so the object itself stays active; objects without one are passed
// over.
void AppController_Vantor::CollidersOff(std::vector<Ref<GameObject>> objects, bool trueOrFalse) {
  for (const Ref<GameObject>& object : objects) {
    GameObject* o = object.Get();
    if (!o) continue;
    if (auto* collider = o->GetComponent<Collider2D>()) collider->SetEnabled(trueOrFalse);
  }
}

RINGSIDE_REGISTER_COMPONENT(AppController_Vantor)

}  // namespace ringside
