#pragma once

#include "view/HudBlock.h"

namespace ringside {

class SpanCanvas;

// A fighter drawn as a figure in its own colour, facing its opponent: a guard stance at
// idle, a stride while walking, a dash, a crouch, a tucked jump; punches, kicks, low
// attacks, uppercuts and lunges, jumping attacks; raised forearms for a guard, standing or
// crouching; a recoil when hit, a fall, lying on the floor and getting up; a throw and being
// thrown; the parry; and the spark of what just happened to it (a hit, a block, a parry, a
// counter hit).
class FighterFigure {
 public:
  // `footX`, `floorY`: where it stands on the canvas, in pixels; `height`: its standing
  // height in pixels; `stride`: distance walked so far, for the walk cycle; `seconds`: for
  // the breathing of the stance. It keeps within 0.8 heights of its feet sideways
  // (1.15 lying down), 1.25 heights above the floor and a tenth below.
  static void Draw(SpanCanvas& canvas, const HudBlock::Figure& figure, float footX, float floorY,
                   float height, float stride, double seconds);
};

}  // namespace ringside
