/*
 * Lists the keys and families in two constant tables and looks stored names up in them, single
 * keys first.
 */
#include "progress/StoredKeys.h"

#include <array>

namespace ringside::keys {

namespace {

// ReadWith variants are left out because they share a stored name, and Find returns the first
// match.
constexpr std::array kAll{
    Coins,     MyMoney,       CharactersUnlock, DisIndex, Price,          Arrow, characterIndex,
    LevelLock, SelectedLevel, stagenumber,      RateUS,   CharacterIndex, Index, flag,
    cf,        Guns,          PurchasedItem,    Ammo};
constexpr std::array kFamilies{Character, WatchVideo};

}  // namespace

std::span<const StoredKey> All() { return kAll; }

std::span<const StoredKeyFamily> Families() { return kFamilies; }

std::optional<Entry> Find(std::string_view name) {
  for (const StoredKey& key : kAll)
    if (key.name() == name) return Entry{key.name(), key.kind(), key.absent(), key.range()};
  // Here the entry's name views the caller's text, so it must not outlive it.
  for (const StoredKeyFamily& family : kFamilies)
    if (family.Matches(name)) return Entry{name, family.kind(), family.absent(), family.range()};
  return std::nullopt;
}

}  // namespace ringside::keys
