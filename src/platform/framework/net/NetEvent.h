#pragma once

#include <cstdint>
#include <span>

namespace ringside {

// A connection of a transport; 0 names none.
using NetPeerId = std::uint32_t;

// Reliable messages arrive once and in order while the connection lasts; unreliable ones
// may be lost, come twice or out of order, and cost nothing when they do.
enum class NetChannel : std::uint8_t { Reliable = 0, Unreliable = 1 };

// The code a transport closes its connections with when it is destroyed. The game's own
// codes are other numbers; none is 0, which ENet gives for a time-out.
inline constexpr std::uint32_t kNetCodeGone = 1;

// Why a connection ended, as the transport saw it. A code the peer gave when it closed the
// connection comes with Closed.
enum class NetEnd : std::uint8_t { Closed, TimedOut };

// What a transport reports, one event at a time.
struct NetEvent {
  enum class Kind : std::uint8_t { None, Connected, Received, Disconnected };
  Kind kind = Kind::None;
  NetPeerId peer = 0;
  NetChannel channel = NetChannel::Reliable;
  // Received: the message, valid until the next Poll.
  std::span<const std::uint8_t> data;
  // Disconnected: how, and the code the peer closed with (0 when it gave none).
  NetEnd end = NetEnd::Closed;
  std::uint32_t code = 0;
};

}  // namespace ringside
