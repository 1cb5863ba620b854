/*
 * Keeps a tier value among the engine's services, created on first access and handed out by
 * reference.
 */
#include "progress/GlobalConstant.h"

#include <memory>

#include "platform/engine/Engine.h"

namespace ringside {

namespace {

// The game's own values, kept among the engine's services.
struct GameValues {
  int watchVideo = 1;
};

GameValues& ValuesOf(Engine& engine) {
  if (GameValues* values = engine.services().Get<GameValues>()) return *values;
  auto values = std::make_shared<GameValues>();
  // The returned reference relies on the services holding the object once the local pointer is
  // gone.
  engine.services().Provide<GameValues>(values);
  return *values;
}

}  // namespace

int& GlobalConstant::watchVideo() { return watchVideo(Engine::Current()); }

int& GlobalConstant::watchVideo(Engine& engine) { return ValuesOf(engine).watchVideo; }

RINGSIDE_REGISTER_COMPONENT(GlobalConstant)

}  // namespace ringside
