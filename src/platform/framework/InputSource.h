#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace ringside {

// The presses one player can make on menus and in battle. In battle Attack is the light
// punch and Special the heavy punch.
enum class InputKey : std::uint8_t {
  Left,
  Right,
  Up,
  Down,
  Confirm,
  Cancel,
  Attack,
  Block,
  Special,
  LightKick,
  HeavyKick,
  Throw
};

// One player's controls as the framework samples them once per fixed step. Presses are
// queued (by the terminal, a scenario or a pad) and become this step's presses at the
// start of the next fixed step; they stay readable until the step after.
class InputSource {
 public:
  // Pressed this step.
  bool HorizontalAxisPressed() const { return horizontal_ != 0; }
  bool VerticalAxisPressed() const { return vertical_ != 0; }
  bool ConfirmPressed() const { return Has(InputKey::Confirm); }
  bool CancelPressed() const { return Has(InputKey::Cancel); }
  bool Pressed(InputKey key) const { return Has(key); }
  // Raw axis values this step: -1 (left, down), 0 or +1 (right, up).
  float HorizontalAxisRaw() const { return static_cast<float>(horizontal_); }
  float VerticalAxisRaw() const { return static_cast<float>(vertical_); }

  // Adds a press to the next step.
  void Queue(InputKey key) { queued_ |= Bit(key); }
  // The key is pressed in each of the next `steps` steps, as a key held down.
  void Hold(InputKey key, int steps) {
    held_[static_cast<std::size_t>(key)] = static_cast<std::uint16_t>(steps < 0 ? 0 : steps);
  }
  // Start of a fixed step: the queued presses become this step's, the queue empties.
  void Latch();
  void Clear() {
    queued_ = current_ = 0, horizontal_ = vertical_ = 0;
    held_.fill(0);
  }

  // "left", "right", "up", "down", "confirm", "cancel", "attack" (or "lp"), "special" (or
  // "hp"), "kick" (or "lk"), "heavykick" (or "hk"), "block", "throw".
  static bool KeyNamed(std::string_view name, InputKey& key);

 private:
  static std::uint32_t Bit(InputKey key) { return 1u << static_cast<unsigned>(key); }
  bool Has(InputKey key) const { return (current_ & Bit(key)) != 0; }

  static constexpr std::size_t kKeys = 16;

  std::uint32_t queued_ = 0;
  std::uint32_t current_ = 0;
  std::array<std::uint16_t, kKeys> held_{};  // steps each key is held yet
  int horizontal_ = 0;
  int vertical_ = 0;
};

}  // namespace ringside
