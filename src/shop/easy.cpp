#include "shop/easy.h"

#include "platform/engine/Engine.h"
#include "platform/framework/ComputerDifficulty.h"

namespace ringside {

void easy::Start() {
  // Without the fight framework there is no opponent to set.
  if (auto* difficulty = engine().services().Get<ComputerDifficulty>())
    difficulty->SetComputerDifficulty(DifficultyLevel::Impossible);
}

RINGSIDE_REGISTER_COMPONENT(easy)

}  // namespace ringside
