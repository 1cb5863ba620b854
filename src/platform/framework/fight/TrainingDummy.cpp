/*
 * Works out the training dummy's input for each fighting step. Next() first stores the player's
 * input if a recording is running, whatever the mode, and then lets the mode choose what the dummy
 * holds. Recorded inputs are kept relative to the way the player faced, so a replay fits either
 * side of the stage.
 */
#include "platform/framework/fight/TrainingDummy.h"

#include <cstdlib>
#include <utility>

#include "platform/framework/fight/FightLoop.h"

namespace ringside {

namespace {

// An input's horizontal direction turned from the stage to the fighter's side (forward +1),
// or back again.
FightInput Turned(FightInput in, int facing) {
  // With a facing of 1 or -1 the turn undoes itself, so one function serves recording and replay:
  // left (-1) while facing left is stored as +1, forward.
  in.horizontal *= facing;
  return in;
}

}  // namespace

void TrainingDummy::SetMode(Mode mode) {
  mode_ = mode;
  // Rewinds, so a replay starts from its first step.
  cursor_ = 0;
}

// An unknown name leaves `mode` untouched.
bool TrainingDummy::ModeNamed(std::string_view name, Mode& mode) {
  static constexpr std::pair<std::string_view, Mode> kModes[] = {{"stand", Mode::Stand},
                                                                 {"crouch", Mode::Crouch},
                                                                 {"block", Mode::Block},
                                                                 {"computer", Mode::Computer},
                                                                 {"replay", Mode::Replay}};
  for (const auto& [text, value] : kModes)
    if (name == text) {
      mode = value;
      return true;
    }
  return false;
}

std::string_view TrainingDummy::NameOf(Mode mode) {
  switch (mode) {
    case Mode::Stand:
      return "stand";
    case Mode::Crouch:
      return "crouch";
    case Mode::Block:
      return "block";
    case Mode::Computer:
      return "computer";
    case Mode::Replay:
      return "replay";
  }
  return "stand";
}

void TrainingDummy::StartRecording() {
  recording_ = true;
  length_ = 0;
}

void TrainingDummy::StopRecording() { recording_ = false; }

FightInput TrainingDummy::Next(const FightLoop& fight, int dummy, const FightInput& player) {
  const Fighter& self = fight.fighter(dummy);
  const Fighter& other = fight.fighter(3 - dummy);
  if (recording_) {
    if (length_ < kRecordSteps)
      recorded_[static_cast<std::size_t>(length_++)] = Turned(player, other.facing).Pack();
    // Checked after the write, so recording ends in the very step that fills the last slot.
    if (length_ == kRecordSteps) recording_ = false;
  }
  FightInput in;
  switch (mode_) {
    case Mode::Stand:
    case Mode::Computer:
      return in;
    case Mode::Crouch:
      in.vertical = -1;
      return in;
    case Mode::Block: {
      // Back, and down against a low, while an attack is on its way: every attack guarded at
      // its height, and no step taken back in between.
      const FightMove* move = fight.CurrentMove(other);
      if (!move) return in;
      // Taken from the positions, not the facing; at equal positions the other fighter counts as
      // being on the right.
      const int toward = other.position >= self.position ? 1 : -1;
      in.horizontal = -toward;
      if (move->level == HitLevel::Low) in.vertical = -1;
      return in;
    }
    case Mode::Replay:
      if (length_ == 0) return in;
      // With 100 recorded steps, cursor values 0 to 99 play, 100 to 129 stand still, and 130 wraps
      // to 0 and plays at once.
      if (cursor_ >= length_ + kPause) cursor_ = 0;
      if (cursor_ < length_)
        in = Turned(FightInput::Unpack(recorded_[static_cast<std::size_t>(cursor_)]), self.facing);
      ++cursor_;
      return in;
  }
  return in;
}

}  // namespace ringside
