#pragma once

#include <cstdint>

namespace ringside {

// One player's controls during one fixed step: the directions held and the buttons pressed.
// Directions are stage directions (right is +1 whichever way the fighter faces).
//
// Packed into 16 bits for the input history, replays and the network: bits 0-1 the
// horizontal direction (1 left, 2 right), bits 2-3 the vertical (1 down, 2 up), bits 4-9 the
// buttons in the order below; bits 10-15 are free and always 0. Pack and Unpack are exact
// inverses for every input whose directions are -1, 0 or +1 (others are taken by their sign).
struct FightInput {
  int horizontal = 0;  // -1 left, 0, +1 right
  int vertical = 0;    // -1 down (crouch), 0, +1 up (jump)
  bool lightPunch = false;
  bool heavyPunch = false;
  bool lightKick = false;
  bool heavyKick = false;
  bool block = false;  // held: blocks; pressed just before a hit lands: parries
  bool grab = false;   // a throw, or breaks the opponent's throw

  static constexpr std::uint16_t kLeft = 1u << 0;
  static constexpr std::uint16_t kRight = 1u << 1;
  static constexpr std::uint16_t kDown = 1u << 2;
  static constexpr std::uint16_t kUp = 1u << 3;
  static constexpr std::uint16_t kLightPunch = 1u << 4;
  static constexpr std::uint16_t kHeavyPunch = 1u << 5;
  static constexpr std::uint16_t kLightKick = 1u << 6;
  static constexpr std::uint16_t kHeavyKick = 1u << 7;
  static constexpr std::uint16_t kBlock = 1u << 8;
  static constexpr std::uint16_t kGrab = 1u << 9;
  static constexpr std::uint16_t kButtons =
      kLightPunch | kHeavyPunch | kLightKick | kHeavyKick | kBlock | kGrab;
  static constexpr std::uint16_t kUsed = kLeft | kRight | kDown | kUp | kButtons;

  constexpr std::uint16_t Pack() const {
    std::uint16_t bits = 0;
    if (horizontal < 0) bits |= kLeft;
    if (horizontal > 0) bits |= kRight;
    if (vertical < 0) bits |= kDown;
    if (vertical > 0) bits |= kUp;
    if (lightPunch) bits |= kLightPunch;
    if (heavyPunch) bits |= kHeavyPunch;
    if (lightKick) bits |= kLightKick;
    if (heavyKick) bits |= kHeavyKick;
    if (block) bits |= kBlock;
    if (grab) bits |= kGrab;
    return bits;
  }

  // Left and right together (or down and up), which Pack never makes, read as neither;
  // the free bits are ignored.
  static constexpr FightInput Unpack(std::uint16_t bits) {
    FightInput in;
    const bool left = bits & kLeft, right = bits & kRight;
    const bool down = bits & kDown, up = bits & kUp;
    in.horizontal = left == right ? 0 : left ? -1 : 1;
    in.vertical = down == up ? 0 : down ? -1 : 1;
    in.lightPunch = bits & kLightPunch;
    in.heavyPunch = bits & kHeavyPunch;
    in.lightKick = bits & kLightKick;
    in.heavyKick = bits & kHeavyKick;
    in.block = bits & kBlock;
    in.grab = bits & kGrab;
    return in;
  }

  bool AnyAttack() const { return lightPunch || heavyPunch || lightKick || heavyKick; }
  friend constexpr bool operator==(const FightInput&, const FightInput&) = default;
};

}  // namespace ringside
