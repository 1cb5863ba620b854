#pragma once

namespace ringside {

// The fight framework's setting for the computer opponent's strength, as the game may
// change it: 0 VeryEasy, 1 Easy, 2 Normal, 3 Hard, 4 VeryHard, 5 Impossible. The
// framework provides it as a service.
class ComputerDifficulty {
 public:
  virtual ~ComputerDifficulty() = default;
  virtual void SetComputerDifficulty(int level) = 0;
};

}  // namespace ringside
