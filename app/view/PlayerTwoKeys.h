#pragma once

#include <span>
#include <string_view>

namespace ringside {

// Player 2's keys on a keyboard both players share, the same in both hosts. They are
// player 2's while two people play on this machine (versus, player 2 not the computer)
// and the screen reads player 2 (the fighter selection, the battle); meanwhile no
// control of the screen is given one of the reserved letters. Upper case works as lower.
class PlayerTwoKeys {
 public:
  struct Key {
    char key;
    const char* menu;    // the press on the fighter selection, or null
    const char* battle;  // the press in the battle
  };
  // W A S D move, F picks (light punch), G undoes the pick (blocks), H is the heavy punch,
  // R and T the light and heavy kicks, Y the throw.
  static std::span<const Key> Keys();
  // Letters no control takes while the keys are player 2's: the keys above.
  static std::string_view Reserved();
  static bool IsReserved(char key);

  // True while the keys are player 2's (read from the fighting framework).
  static bool Active();
  // Player 2's press for that key on the current screen, or null when it has none.
  static const char* PressFor(int key, bool battle);
  // What the help line says of them.
  static std::string_view Help(bool narrow);
};

}  // namespace ringside
