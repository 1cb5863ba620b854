/*
 * Provide fills and Get reads one shared slot; without RINGSIDE_HAS_WINDOW, Get skips the slot and
 * returns null with a reason.
 */
#include "WindowFace.h"

#include "platform/engine/ProgramModules.h"

namespace ringside {
namespace {

ModuleSlot<WindowFace>& Slot() {
  // Built on first use, so even a call during static initialisation finds it ready.
  static ModuleSlot<WindowFace> slot("window");
  return slot;
}

}  // namespace

bool WindowFace::Provide(WindowFace face) { return Slot().Provide(face); }

const WindowFace* WindowFace::Get(std::string& error) {
#ifdef RINGSIDE_HAS_WINDOW
  return Slot().Get(error);
#else
  error = "this build has no window (SDL2 was not found when it was configured)";
  return nullptr;
#endif
}

}  // namespace ringside
