/*
 * Collects queued and held presses into one bit mask per step, from which the axis values are
 * derived. Readers see the same state until the next Latch.
 */
#include "platform/framework/InputSource.h"

#include <utility>

namespace ringside {

void InputSource::Latch() {
  current_ = queued_;
  queued_ = 0;
  for (std::size_t key = 0; key < kKeys; ++key) {
    // A held key joins the queued presses and uses up one step: Hold(Left, 3) shows Left after
    // each of the next three calls, then stops.
    if (held_[key] == 0) continue;
    current_ |= 1u << key;
    --held_[key];
  }
  // Opposite presses in one step cancel out, as on a pad's axis.
  horizontal_ = (Has(InputKey::Right) ? 1 : 0) - (Has(InputKey::Left) ? 1 : 0);
  vertical_ = (Has(InputKey::Up) ? 1 : 0) - (Has(InputKey::Down) ? 1 : 0);
}

// Names match exactly, case included; an unknown name returns false and leaves `key` untouched.
bool InputSource::KeyNamed(std::string_view name, InputKey& key) {
  static constexpr std::pair<std::string_view, InputKey> kKeys[] = {
      {"left", InputKey::Left},       {"right", InputKey::Right},
      {"up", InputKey::Up},           {"down", InputKey::Down},
      {"confirm", InputKey::Confirm}, {"cancel", InputKey::Cancel},
      {"attack", InputKey::Attack},   {"block", InputKey::Block},
      {"special", InputKey::Special}, {"lp", InputKey::Attack},
      {"hp", InputKey::Special},      {"kick", InputKey::LightKick},
      {"lk", InputKey::LightKick},    {"heavykick", InputKey::HeavyKick},
      {"hk", InputKey::HeavyKick},    {"throw", InputKey::Throw}};
  for (const auto& [text, value] : kKeys)
    if (name == text) {
      key = value;
      return true;
    }
  return false;
}

}  // namespace ringside
