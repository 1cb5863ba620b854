#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/framework/net/NetEvent.h"

namespace ringside {

// What network play needs of a network: connections to one host, messages on a reliable
// and an unreliable channel, and the ends of connections. ENet in the game, a seeded
// simulated link in tests. Used on one thread, the engine's; nothing runs between polls.
class NetTransport {
 public:
  // What went through, counted on the wire (the transport's own headers included).
  struct Traffic {
    std::uint64_t bytesSent = 0;
    std::uint64_t bytesReceived = 0;
    std::uint64_t datagramsSent = 0;
    std::uint64_t datagramsReceived = 0;
    // Datagrams that did not parse or came from no connection of this transport: dropped.
    std::uint64_t garbage = 0;
  };

  virtual ~NetTransport() = default;

  // Takes connections on that port (0: any free one) from up to `maxPeers` peers at a
  // time; false with `error` saying why (the port is in use, say).
  virtual bool Listen(std::uint16_t port, int maxPeers, std::string& error) = 0;
  // The port taken by Listen.
  virtual std::uint16_t Port() const = 0;
  // Starts connecting to host:port; Connected or Disconnected follows. False with `error`
  // when it cannot even start (an address that does not resolve).
  virtual bool Connect(const std::string& host, std::uint16_t port, std::string& error) = 0;
  // Queues a message for a connected peer (dropped for any other).
  virtual void Send(NetPeerId peer, NetChannel channel, std::span<const std::uint8_t> data) = 0;
  // Sends what is queued and gives the next event; false when there is none now.
  virtual bool Poll(NetEvent& event) = 0;
  // Closes the connection once what is queued for it has gone, telling the peer `code`.
  // Its Disconnected event comes from Poll.
  virtual void Disconnect(NetPeerId peer, std::uint32_t code) = 0;
  // The transport stops the connection by itself after that much silence.
  virtual void SetTimeout(double seconds) = 0;
  virtual Traffic traffic() const = 0;
  // The address of the peer as text ("10.1.2.3:7777"), empty for none.
  virtual std::string PeerAddress(NetPeerId peer) const = 0;
};

}  // namespace ringside
