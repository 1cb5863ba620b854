#pragma once

#include "view/HudBlock.h"

namespace ringside {

class ShapeBatch;

// A fighter drawn as a figure in its own colour: a guard stance at idle, a stride while
// walking, a punch for an attack, a high kick for the special, raised forearms for a
// block, a recoil when hit and lying flat when knocked out, facing its opponent.
class FighterFigure {
 public:
  // `footX`, `floorY`: where it stands, in pixels; `height`: its standing height in
  // pixels; `stride`: distance walked so far in the same units, for the walk cycle;
  // `seconds`: for the breathing of the stance.
  static void Draw(ShapeBatch& shapes, const HudBlock::Figure& figure, float footX, float floorY,
                   float height, float stride, double seconds);
};

}  // namespace ringside
