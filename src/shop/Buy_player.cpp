#include "shop/Buy_player.h"

#include <fmt/format.h>

#include "platform/engine/Engine.h"
#include "platform/framework/FightFramework.h"
#include "platform/framework/FighterRecord.h"
#include "progress/Economy.h"
#include "progress/FighterUnlocks.h"
#include "progress/StoredKeys.h"

namespace ringside {

void Buy_player::Bind(TypeBuilder<Buy_player>& b) {
  b.Field("answer", &Buy_player::answer);
  b.Operation("Buy", &Buy_player::Buy);
}

// An answer belongs to the press that made it: a shop opened again starts without one.
void Buy_player::OnEnable() { Answer(""); }

void Buy_player::Update() { CopyStoredValues(); }

void Buy_player::Buy() {
  // A press before the first frame (or after a change in the same frame) must not
  // compare stale copies: take the stored values as they are now.
  CopyStoredValues();
  const int fighters = FighterUnlocks::SelectionSize();
  const std::optional<int> opens = Economy::NextLockedFighter(fighters);
  switch (Economy::BuyInShop(My_Pocket, Item_price, fighters)) {
    case Economy::ShopAnswer::TooFewCoins:
      engine().log().Info("you cant buy this item");
      Answer(fmt::format("Not enough coins: {} needed, you have {}", Item_price, My_Pocket));
      return;
    case Economy::ShopAnswer::NothingLocked:
      engine().log().Info("you cant buy this item");
      Answer("Every fighter is yours already");
      return;
    case Economy::ShopAnswer::Bought:
      break;
  }
  engine().log().Info("you can buy");
  CopyStoredValues();
  const FightFramework* fw = FightFramework::Instance();
  const auto roster =
      fw ? fw->GetSelectableCharacters(GameMode::StoryMode) : std::vector<const FighterRecord*>{};
  if (opens && *opens < static_cast<int>(roster.size()))
    Answer(roster[static_cast<std::size_t>(*opens)]->name + " is yours!");
  else
    Answer("A new fighter is yours!");
}

void Buy_player::CopyStoredValues() {
  Item_price = keys::Price.Get();
  My_Pocket = keys::MyMoney.Get();
  CharactorNo = keys::DisIndex.Get();
}

void Buy_player::Answer(const std::string& text) {
  if (Text* label = answer.Get()) label->SetText(text);
}

RINGSIDE_REGISTER_COMPONENT(Buy_player)

}  // namespace ringside
