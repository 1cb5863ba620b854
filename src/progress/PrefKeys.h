#pragma once

#include <string>
#include <string_view>

namespace ringside::keys {

// Every key the game stores, exactly as stored (case-sensitive).
inline constexpr std::string_view Coins = "Coins";
inline constexpr std::string_view MyMoney = "MyMoney";
inline constexpr std::string_view CharactersUnlock = "CharactersUnlock";
inline constexpr std::string_view DisIndex = "DisIndex";
inline constexpr std::string_view Price = "Price";
inline constexpr std::string_view Arrow = "Arrow";
inline constexpr std::string_view characterIndex = "characterIndex";  // the showroom's choice
inline constexpr std::string_view CharacterPrefix = "character";      // + 1..7: bought
inline constexpr std::string_view LevelLock = "LevelLock";
inline constexpr std::string_view SelectedLevel = "SelectedLevel";
inline constexpr std::string_view stagenumber = "stagenumber";
inline constexpr std::string_view RateUS = "RateUS";
inline constexpr std::string_view GetWatchVideoPrefix = "GetWatchVideo";  // + tier
inline constexpr std::string_view CharacterIndex = "CharacterIndex";      // a switcher widget's
inline constexpr std::string_view Index = "Index";
inline constexpr std::string_view flag = "flag";
inline constexpr std::string_view cf = "cf";
// Deleted by the store's data reset; nothing else uses them.
inline constexpr std::string_view Guns = "Guns";
inline constexpr std::string_view PurchasedItem = "PurchasedItem";
inline constexpr std::string_view Ammo = "Ammo";

// "character" followed by the showroom position in decimal.
inline std::string CharacterKey(int position) {
  return std::string(CharacterPrefix) + std::to_string(position);
}
// "GetWatchVideo" followed by the tier in decimal (a minus sign for negative tiers).
inline std::string WatchVideoKey(int tier) {
  return std::string(GetWatchVideoPrefix) + std::to_string(tier);
}

}  // namespace ringside::keys
