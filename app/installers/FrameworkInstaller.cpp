// Installs the fighting framework's platform side: the input injector through which the
// terminal build (and any other host) presses the players' controls, and the computer
// difficulty the game may set.
#include <algorithm>
#include <memory>

#include "PlatformInstallers.h"
#include "platform/engine/Engine.h"
#include "platform/engine/InputInjector.h"
#include "platform/framework/ComputerDifficulty.h"
#include "platform/framework/FightFramework.h"

namespace ringside {
namespace {

// Presses go to the live framework's input queue; without one (boot scene) they are
// dropped, as a pad press with no game listening.
class FrameworkInputInjector : public InputInjector {
 public:
  void Press(int player, std::string_view input) override {
    InputKey key;
    FightFramework* fw = FightFramework::Instance();
    if (fw && InputSource::KeyNamed(input, key)) fw->QueueInput(player, key);
  }
};

// The game's difficulty changes go to the live framework's settings; without a framework
// there is nothing to set.
class FrameworkComputerDifficulty : public ComputerDifficulty {
 public:
  void SetComputerDifficulty(DifficultyLevel level) override {
    if (FightFramework* fw = FightFramework::Instance()) fw->SetAIDifficulty(level);
  }
};

void InstallFramework(InstallContext& context) {
  context.engine.services().Provide<InputInjector>(std::make_shared<FrameworkInputInjector>());
  context.engine.services().Provide<ComputerDifficulty>(
      std::make_shared<FrameworkComputerDifficulty>());
}

}  // namespace

RINGSIDE_PLATFORM_INSTALLER(300, framework, InstallFramework)

}  // namespace ringside
