/*
 * Maps typed characters to player 1's presses and to the training room's tools, with no state of
 * its own. IsFightKey asks both maps, so a key added to either is kept from the screen's controls
 * without another change.
 */
#include "view/FightKeys.h"

namespace ringside {

const char* FightKeys::PressFor(int key) {
  switch (key) {
    case ' ':
      return "attack";
    case '.':
      return "special";
    case 'k':
    case 'K':
      return "kick";
    case 'l':
    case 'L':
      return "heavykick";
    case 'j':
    case 'J':
      return "throw";
    case ',':
      return "block";
    default:
      return nullptr;
  }
}

FightKeys::Training FightKeys::TrainingFor(int key) {
  switch (key) {
    case 'b':
    case 'B':
      return Training::Boxes;
    case 'v':
    case 'V':
      return Training::Dummy;
    case 'c':
    case 'C':
      return Training::Record;
    default:
      return Training::None;
  }
}

bool FightKeys::IsFightKey(int key) {
  return PressFor(key) != nullptr || TrainingFor(key) != Training::None;
}

// Written by hand apart from the switches above: a key changed there has to be changed here too.
std::string_view FightKeys::Help(bool narrow) {
  return narrow ? "space . k l j , : fight"
                : "space/. punch  k/l kick  j throw  , block  down-back: low guard";
}

std::string_view FightKeys::TrainingHelp(bool narrow) {
  return narrow ? "b v c: boxes dummy record" : "b: boxes  v: dummy  c: record/stop";
}

}  // namespace ringside
