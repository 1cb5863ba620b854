#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace ringside {

// One message of network play, as it goes on the wire: a type byte, then the fields of
// that type in little-endian order. Decode takes only what parses exactly (the right
// length for its type, values in range); anything else is dropped by the caller and
// counted, never trusted.
//
//   Hello        guest -> host    magic "RSNP", protocol, content hash
//   Welcome      host -> guest    magic, protocol, content hash
//   Refuse       host -> guest    reason, protocol, content hash
//   Select       both             player, hover index, fighter (-1 none): that player's choice
//   Selected     host -> guest    both fighters: the selection is over
//   StageHover   host -> guest    the stage the host looks at
//   BattleStart  host -> guest    battle number, stage, seed
//   Rematch      both             battle number of the battle just played
//   Input        both, unreliable battle, ack, sender's frame, advantage, first frame, inputs
//   Checksum     both             battle, frame, checksum of the fight state after that frame
//   Desync       both             battle, frame, checksum, the sender's state there (bytes)
//   Ready        both             battle number: this side's loading is over
//   Alive        both             nothing: this side is still there (menus send little)
struct NetMessage {
  enum class Type : std::uint8_t {
    None = 0,
    Hello,
    Welcome,
    Refuse,
    Select,
    Selected,
    StageHover,
    BattleStart,
    Rematch,
    Input,
    Checksum,
    Desync,
    Ready,
    Alive,
  };
  enum class RefuseReason : std::uint8_t { Full = 1, Version = 2, Content = 3 };

  static constexpr std::uint32_t kMagic = 0x504E5352;  // "RSNP"
  static constexpr std::size_t kMaxInputs = 64;        // inputs in one Input message
  static constexpr std::size_t kMaxState = 16384;      // bytes of state in a Desync
  static constexpr std::size_t kMaxSize = 32 + kMaxState;

  Type type = Type::None;
  // Hello, Welcome, Refuse.
  std::uint16_t protocol = 0;
  std::uint64_t contentHash = 0;
  RefuseReason reason = RefuseReason::Full;
  // Select, Selected, StageHover, BattleStart.
  std::uint8_t player = 0;
  std::int16_t hover = 0;
  std::int16_t fighter = -1;
  std::int16_t fighter1 = -1;
  std::int16_t fighter2 = -1;
  std::int16_t stage = 0;
  std::uint32_t seed = 0;
  // BattleStart, Rematch, Input, Checksum, Desync.
  std::uint8_t battle = 0;
  // Input: the peer's inputs up to `ack` (exclusive) have arrived; the sender is at
  // `frame`, `advantage` frames ahead of where it thinks the receiver is; `count` inputs
  // from `first` on.
  std::uint32_t ack = 0;
  std::uint32_t frame = 0;
  std::int8_t advantage = 0;
  std::uint32_t first = 0;
  std::uint8_t count = 0;
  std::array<std::uint16_t, kMaxInputs> inputs{};
  // Checksum, Desync.
  std::uint64_t checksum = 0;
  std::span<const std::uint8_t> state;  // Desync: points into the decoded bytes

  // The message's bytes in `out` (kMaxSize fits any); 0 when it does not fit.
  std::size_t Encode(std::span<std::uint8_t> out) const;
  // False when the bytes are not exactly one message.
  static bool Decode(std::span<const std::uint8_t> in, NetMessage& out);
};

}  // namespace ringside
