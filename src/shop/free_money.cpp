/*
 * Overwrites the stored coin balance with 100000, whatever it held before.
 */
#include "shop/free_money.h"

#include "progress/StoredKeys.h"

namespace ringside {

void free_money::Start() { keys::Coins.Set(100000); }

RINGSIDE_REGISTER_COMPONENT(free_money)

}  // namespace ringside
