#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/framework/fight/FightInput.h"

namespace ringside {

class FightLoop;

// The training room's dummy: the opponent a player practises on. It stands, crouches,
// guards every attack at the right height, plays as the computer, or replays what the
// player recorded (as the player did it, turned to the dummy's side). Its inputs go to the
// fight like a player's; it lives beside the fight, on this device.
class TrainingDummy {
 public:
  enum class Mode { Stand, Crouch, Block, Computer, Replay };
  static constexpr int kRecordSteps = 600;  // ten seconds at 60 steps a second

  Mode mode() const { return mode_; }
  void SetMode(Mode mode);
  // "stand", "crouch", "block", "computer", "replay"; false for any other name.
  static bool ModeNamed(std::string_view name, Mode& mode);
  static std::string_view NameOf(Mode mode);

  // Recording keeps the player's inputs from now until StopRecording (or the room is full);
  // a new recording replaces the last one. Replay then plays it over and over.
  void StartRecording();
  void StopRecording();
  bool IsRecording() const { return recording_; }
  int recordedSteps() const { return length_; }

  // One fighting step: the dummy's input, the dummy being `dummy` (1 or 2) and the player
  // the other one, whose input this step is `player`. Allocates nothing.
  FightInput Next(const FightLoop& fight, int dummy, const FightInput& player);

 private:
  static constexpr int kPause = 30;  // steps of standing between two replays

  Mode mode_ = Mode::Stand;
  bool recording_ = false;
  int length_ = 0;
  int cursor_ = 0;
  std::array<std::uint16_t, kRecordSteps> recorded_{};  // horizontal kept as forward and back
};

}  // namespace ringside
