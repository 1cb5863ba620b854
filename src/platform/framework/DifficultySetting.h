#pragma once

#include <cstdint>
#include <string_view>

#include "platform/framework/StructCodec.h"

namespace ringside {

// Strength of the computer opponent, weakest first.
enum class DifficultyLevel : std::int32_t {
  VeryEasy = 0,
  Easy = 1,
  Normal = 2,
  Hard = 3,
  VeryHard = 4,
  Impossible = 5,
};

// "VeryEasy" .. "Impossible"; "Unknown" for a value outside the enumeration.
std::string_view DifficultyLevelName(DifficultyLevel level);

// Which computer opponent plays.
enum class AIEngine : std::int32_t { RandomAI = 0, FuzzyAI = 1 };

// Which input manager reads the controls: the built-in one, or the alternative add-on.
enum class InputManagerType : std::int32_t { Default = 0, Alternative = 1 };

// One entry of the difficulty list the options screen offers.
struct DifficultySetting {
  using IsFieldStruct = DifficultySetting;
  DifficultyLevel difficultyLevel = DifficultyLevel::Normal;

  template <class V>
  static void Members(V& v) {
    v("difficultyLevel", &DifficultySetting::difficultyLevel);
  }
};

}  // namespace ringside
