/*
 * Steps the engine until the main menu is up and has run a frame of its own, finding the current
 * screen through the framework's shared instance each time.
 */
#include "sim/MenuDriver.h"

#include "platform/engine/Engine.h"
#include "platform/framework/FightFramework.h"
#include "platform/framework/IntroScreen.h"
#include "platform/framework/MainMenuScreen.h"

namespace ringside {

bool MainMenuShown(Engine& engine) {
  FightFramework* fw = FightFramework::Instance();
  return fw && dynamic_cast<MainMenuScreen*>(fw->GetCurrentScreen()) &&
         !fw->cameraFade().IsFading(engine);
}

bool RunToMainMenu(Engine& engine, double maxSeconds) {
  // The limit is a frame count: 2.5 s at 60 frames per second is 150 passes.
  const auto frames = static_cast<long>(maxSeconds * engine.config().frameRate);
  for (long i = 0; i < frames; ++i) {
    if (MainMenuShown(engine)) {
      engine.Frame();  // its first frame: Start and Update have run, as on a screen
      // Checked again because that frame may have changed the screen or started a fade.
      return MainMenuShown(engine);
    }
    FightFramework* fw = FightFramework::Instance();
    if (fw && dynamic_cast<IntroScreen*>(fw->GetCurrentScreen()) &&
        !fw->cameraFade().IsFading(engine))
      fw->QueueInput(1, InputKey::Confirm);
    engine.Frame();
  }
  return MainMenuShown(engine);
}

}  // namespace ringside
