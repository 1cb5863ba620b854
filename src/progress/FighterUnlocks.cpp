/*
 * Combines the two stored unlock records by reading them only.
 */
#include "progress/FighterUnlocks.h"

#include "platform/prefs/PrefStore.h"
#include "progress/PrefKeys.h"

namespace ringside {

bool FighterUnlocks::IsUnlocked(const PrefStore& prefs, int position) {
  if (position < 0) return false;
  // Positions start at 0, so a count of 3 unlocks 0, 1 and 2.
  if (position == 0 || position < prefs.GetInt(keys::CharactersUnlock, 1)) return true;
  return position <= kShowroomFighters && prefs.GetInt(keys::CharacterKey(position), 0) == 1;
}

}  // namespace ringside
