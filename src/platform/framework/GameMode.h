#pragma once

#include <cstdint>

namespace ringside {

// What kind of game the players are in.
enum class GameMode : std::int32_t {
  None = 0,
  StoryMode = 1,
  VersusMode = 2,
  TrainingRoom = 3,
  NetworkGame = 4,
};

}  // namespace ringside
