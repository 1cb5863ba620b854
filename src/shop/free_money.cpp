/*
 * Overwrites the stored coin balance with 100000 on start, whatever it held.
 */
#include "shop/free_money.h"

#include "platform/prefs/PrefStore.h"
#include "progress/PrefKeys.h"

namespace ringside {

void free_money::Start() { PrefStore::Current().SetInt(keys::Coins, 100000); }

RINGSIDE_REGISTER_COMPONENT(free_money)

}  // namespace ringside
