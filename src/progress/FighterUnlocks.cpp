/*
 * Combines the unlock count with the showroom's purchase marks to decide which fighters are
 * playable.
 */
#include "progress/FighterUnlocks.h"

#include <climits>

#include "platform/framework/FightFramework.h"
#include "progress/StoredKeys.h"

namespace ringside {

bool FighterUnlocks::IsUnlocked(const PrefStore& prefs, int position) {
  if (position < 0) return false;
  if (position == 0 || position < keys::CharactersUnlock.Get(prefs)) return true;
  // Past position 7 only the count can grant: position 9 needs a count of at least 10.
  return position <= kShowroomFighters && keys::Character.Get(prefs, position) == 1;
}

int FighterUnlocks::SelectionSize() {
  const FightFramework* fw = FightFramework::Instance();
  if (!fw) return INT_MAX;
  return static_cast<int>(fw->GetSelectableCharacters(GameMode::StoryMode).size());
}

}  // namespace ringside
