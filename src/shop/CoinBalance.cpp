/*
 * Polls the stored coin balance every frame and rewrites the label when it differs.
 */
#include "shop/CoinBalance.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/widgets/Text.h"
#include "platform/prefs/PrefStore.h"
#include "progress/PrefKeys.h"

namespace ringside {

void CoinBalance::Bind(TypeBuilder<CoinBalance>& b) { b.Field("prefix", &CoinBalance::prefix); }

void CoinBalance::Update() {
  const int balance = PrefStore::Current().GetInt(keys::Coins, 0);
  // An empty shown_ equals no number, so the first frame sets the text even for 0.
  if (shown_ == balance) return;
  if (auto* label = GetComponent<Text>()) label->SetText(prefix + std::to_string(balance));
  shown_ = balance;
}

RINGSIDE_REGISTER_COMPONENT(CoinBalance)

}  // namespace ringside
