#pragma once

#include "platform/framework/DifficultySetting.h"

namespace ringside {

// The fight framework's setting for the computer opponent's strength, as the game may
// change it. The framework provides it as a service.
class ComputerDifficulty {
 public:
  virtual ~ComputerDifficulty() = default;
  virtual void SetComputerDifficulty(DifficultyLevel level) = 0;
};

}  // namespace ringside
