/*
 * Maps a difficulty level to fixed text through a switch; the return after it catches numbers cast
 * to the enumeration that match no case.
 */
#include "platform/framework/DifficultySetting.h"

namespace ringside {

std::string_view DifficultyLevelName(DifficultyLevel level) {
  switch (level) {
    case DifficultyLevel::VeryEasy:
      return "VeryEasy";
    case DifficultyLevel::Easy:
      return "Easy";
    case DifficultyLevel::Normal:
      return "Normal";
    case DifficultyLevel::Hard:
      return "Hard";
    case DifficultyLevel::VeryHard:
      return "VeryHard";
    case DifficultyLevel::Impossible:
      return "Impossible";
  }
  return "Unknown";
}

}  // namespace ringside
