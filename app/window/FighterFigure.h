#pragma once

#include "view/HudBlock.h"

namespace ringside {

class SpanCanvas;

// A fighter drawn as a figure in its own colour: a guard stance at idle, a stride while
// walking, a punch for an attack, a high kick for the special, raised forearms for a
// block, a recoil when hit and lying flat when knocked out, facing its opponent.
class FighterFigure {
 public:
  // `footX`, `floorY`: where it stands on the canvas, in pixels; `height`: its standing
  // height in pixels; `stride`: distance walked so far, for the walk cycle; `seconds`: for
  // the breathing of the stance. It keeps within 0.7 heights of its feet sideways
  // (1.15 knocked out), one height above the floor and a tenth below.
  static void Draw(SpanCanvas& canvas, const HudBlock::Figure& figure, float footX, float floorY,
                   float height, float stride, double seconds);
};

}  // namespace ringside
