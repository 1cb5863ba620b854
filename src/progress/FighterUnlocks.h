#pragma once

#include "progress/StoredKeys.h"

namespace ringside {

class PrefStore;

// Whether the fighter at a display position may be played. Two stored records sell
// fighters and both keep their meaning: "CharactersUnlock" counts the fighters unlocked
// in display order (read with default 1), and "character1" .. "character7" mark the
// fighters bought one by one in the showroom, which numbers its fighters in the same
// order. A fighter is unlocked when either record grants it; position 0 always is.
class FighterUnlocks {
 public:
  // The showroom's keys run from 1 to this.
  static constexpr int kShowroomFighters = keys::Character.numbers().max;

  static bool IsUnlocked(const PrefStore& prefs, int position);
  // The number of fighters the selection shows in story mode, whose display order the
  // unlock count follows; unbounded where there is no fighting framework.
  static int SelectionSize();
};

}  // namespace ringside
