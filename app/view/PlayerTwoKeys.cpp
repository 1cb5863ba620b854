/*
 * Keeps player 2's keys in one table and tells when they apply and what each one presses. Active
 * reads the framework afresh on each call; PressFor does not ask it, so its answer only means
 * something while Active is true.
 */
#include "view/PlayerTwoKeys.h"

#include "platform/engine/GameObject.h"
#include "platform/framework/CharacterSelectionScreen.h"
#include "platform/framework/FightFramework.h"

namespace ringside {

std::span<const PlayerTwoKeys::Key> PlayerTwoKeys::Keys() {
  static constexpr Key kKeys[] = {
      {'w', "up", "up"},         {'a', "left", "left"},      {'s', "down", "down"},
      {'d', "right", "right"},   {'f', "confirm", "attack"}, {'g', "cancel", "block"},
      {'h', nullptr, "special"}, {'r', nullptr, "kick"},     {'t', nullptr, "heavykick"},
      {'y', nullptr, "throw"},
  };
  return kKeys;
}

// Repeats the table's letters in lower case, so both have to change together; otherwise a control
// could be given a letter that player 2 uses.
std::string_view PlayerTwoKeys::Reserved() { return "wasdfghrty"; }

bool PlayerTwoKeys::IsReserved(char key) {
  if (key >= 'A' && key <= 'Z') key = static_cast<char>(key + ('a' - 'A'));
  return Reserved().find(key) != std::string_view::npos;
}

bool PlayerTwoKeys::Active() {
  const FightFramework* fw = FightFramework::Instance();
  if (!fw || fw->GetCurrentGameMode() != GameMode::VersusMode || fw->IsCPU(2)) return false;
  // A running battle is enough; outside one, only the fighter selection counts, and having no
  // screen gives false.
  if (fw->IsBattleRunning()) return true;
  const FrameworkScreen* screen = fw->GetCurrentScreen();
  return dynamic_cast<const CharacterSelectionScreen*>(screen) != nullptr;
}

const char* PlayerTwoKeys::PressFor(int key, bool battle) {
  // Lowers the letter as the table holds it: 'W' (87) plus 32 is 'w' (119).
  if (key >= 'A' && key <= 'Z') key += 'a' - 'A';
  for (const Key& k : Keys())
    if (k.key == key) return battle ? k.battle : k.menu;
  return nullptr;
}

std::string_view PlayerTwoKeys::Help(bool narrow) {
  return narrow ? "P2: WASD F G H R T Y"
                : "P2: W A S D move  F pick/punch  G back/block  H punch  R T kick  Y throw";
}

}  // namespace ringside
