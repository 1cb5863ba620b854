/*
 * Keeps the label on the same object in step with the stored coin balance, by comparing the two on
 * each update.
 */
#include "shop/CoinBalance.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/widgets/Text.h"
#include "progress/StoredKeys.h"

namespace ringside {

void CoinBalance::Bind(TypeBuilder<CoinBalance>& b) { b.Field("prefix", &CoinBalance::prefix); }

void CoinBalance::Update() {
  const int balance = keys::Coins.Get();
  // An empty `shown_` equals no number, so the first update writes the text even for a balance of
  // 0.
  if (shown_ == balance) return;
  if (auto* label = GetComponent<Text>()) label->SetNumber(balance, prefix);
  shown_ = balance;
}

RINGSIDE_REGISTER_COMPONENT(CoinBalance)

}  // namespace ringside
