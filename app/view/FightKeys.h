#pragma once

#include <string_view>

namespace ringside {

// Player 1's fight buttons and the training room's keys on a keyboard, the same in both
// hosts. They are read only in a battle (elsewhere the letters press the controls drawn
// with them): space the light punch, . the heavy punch, k the light kick, l the heavy kick,
// j the throw, , the block (held); in the training room b shows the hit and hurt boxes, v
// changes what the dummy does and c starts or stops a recording for it.
class FightKeys {
 public:
  enum class Training { None, Boxes, Dummy, Record };

  // Player 1's press for that key in a battle ("attack", "block"...), or null.
  static const char* PressFor(int key);
  // The training room's tool for that key, in a training battle.
  static Training TrainingFor(int key);
  // Keys that are the fight's in a battle: no control of the screen answers them there.
  static bool IsFightKey(int key);
  // What the help line says of them.
  static std::string_view Help(bool narrow);
  static std::string_view TrainingHelp(bool narrow);
};

}  // namespace ringside
