#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "progress/StoredKey.h"

// Every key the game stores: one entry each, with the default its readers see while it is
// absent. Where two readers see one key with two defaults, the second default has an entry
// of its own under the reader's name, on the same stored name. The fighting framework keeps
// its settings under keys of its own ("Framework."), which the game never touches.
namespace ringside::keys {

using Kind = StoredKey::Kind;
using Range = StoredKey::Range;
inline constexpr Range kAny = StoredKey::kNonNegative;
inline constexpr Range kFlag = StoredKey::kFlag;

// The coin balance: won levels, battle alerts and rewarded videos add to it; the
// showroom and the shop spend it. Absent it reads 0 in the video store and the showroom.
inline constexpr StoredKey Coins{"Coins", Kind::Balance, 0, kAny};
// The battle HUD's first coin grant starts from 1.
inline constexpr StoredKey CoinsInBattle = Coins.ReadWith(1);
// The shop's wallet, filled from the coin balance while the shop is open.
inline constexpr StoredKey MyMoney{"MyMoney", Kind::Balance, 1, kAny};
// Fighters unlocked in the fighter selection's display order: position i is unlocked when
// i < value. The selection writes it back at its first showing.
inline constexpr StoredKey CharactersUnlock{"CharactersUnlock", Kind::Count, 1, {1, INT_MAX}};
// The position and price of the fighter the carousel or the shop list shows.
inline constexpr StoredKey DisIndex{"DisIndex", Kind::Position, 0, {0, 11}};
inline constexpr StoredKey Price{"Price", Kind::Price, 1, kAny};
// 1 once the selection's hint arrow was dismissed.
inline constexpr StoredKey Arrow{"Arrow", Kind::Flag, 0, kFlag};
// The fighter chosen in the showroom, in the selection's order.
inline constexpr StoredKey characterIndex{"characterIndex", Kind::Position, 0, {0, 7}};
// "character" 1..7: 1 once the showroom fighter at that position was bought.
inline constexpr StoredKeyFamily Character{"character", Kind::Flag, 0, kFlag, {1, 7}};
// The highest level the player may select.
inline constexpr StoredKey LevelLock{"LevelLock", Kind::Level, 0, kAny};
// The level chosen last. The level-unlock rule reads it with 0 ...
inline constexpr StoredKey SelectedLevel{"SelectedLevel", Kind::Level, 0, kAny};
// ... and the analytics events and the battle's log lines with 1.
inline constexpr StoredKey SelectedLevelReported = SelectedLevel.ReadWith(1);
// Which of three stage decorations shows.
inline constexpr StoredKey stagenumber{"stagenumber", Kind::Position, 0, {0, 2}};
// 1 once the rate prompt was answered.
inline constexpr StoredKey RateUS{"RateUS", Kind::Flag, 0, kFlag};
// "GetWatchVideo" and a tier: videos watched toward that tier since its last payout.
inline constexpr StoredKeyFamily WatchVideo{"GetWatchVideo", Kind::Count, 0, kAny, {0, 3}};
// A next/previous switcher's child position: stepping forward reads 0 ...
inline constexpr StoredKey CharacterIndex{"CharacterIndex", Kind::Position, 0, kAny};
// ... stepping back reads 1.
inline constexpr StoredKey CharacterIndexStepBack = CharacterIndex.ReadWith(1);
// A second switcher's child position, 0 at its start.
inline constexpr StoredKey Index{"Index", Kind::Position, 0, kAny};
// 1 whenever a won level raised "LevelLock"; nothing reads it.
inline constexpr StoredKey flag{"flag", Kind::Flag, 0, kFlag};
// 1 hides one scene object, 0 shows it.
inline constexpr StoredKey cf{"cf", Kind::Flag, 0, kFlag};
// An older shop's keys: only the video store's data reset deletes them.
inline constexpr StoredKey Guns{"Guns", Kind::Count, 0, kAny};
inline constexpr StoredKey PurchasedItem{"PurchasedItem", Kind::Count, 0, kAny};
inline constexpr StoredKey Ammo{"Ammo", Kind::Count, 0, kAny};

// The single keys above, each once under its first default, for tools that list them.
std::span<const StoredKey> All();
// The families above.
std::span<const StoredKeyFamily> Families();

// What the table says of a stored name: its kind, default and range, or nothing for a key
// the game does not keep.
struct Entry {
  std::string_view name;
  Kind kind;
  int absent;
  Range range;
};
std::optional<Entry> Find(std::string_view name);

}  // namespace ringside::keys
