#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/framework/net/NetTransport.h"

struct _ENetHost;
struct _ENetPeer;
struct _ENetPacket;
struct _ENetEvent;

namespace ringside {

// The transport of the game: ENet over UDP (IPv4), with its connection handshake,
// time-outs and resends. Channel 0 is reliable, channel 1 unreliable. Every datagram
// carries ENet's checksum; one that fails it, does not parse as ENet's protocol or comes
// from an address with no connection is dropped before ENet sees it, and counted.
class EnetTransport : public NetTransport {
 public:
  EnetTransport();
  ~EnetTransport() override;
  EnetTransport(const EnetTransport&) = delete;
  EnetTransport& operator=(const EnetTransport&) = delete;

  bool Listen(std::uint16_t port, int maxPeers, std::string& error) override;
  std::uint16_t Port() const override { return port_; }
  bool Connect(const std::string& host, std::uint16_t port, std::string& error) override;
  void Send(NetPeerId peer, NetChannel channel, std::span<const std::uint8_t> data) override;
  bool Poll(NetEvent& event) override;
  void Disconnect(NetPeerId peer, std::uint32_t code) override;
  void SetTimeout(double seconds) override;
  Traffic traffic() const override;
  std::string PeerAddress(NetPeerId peer) const override;

 private:
  static int Intercept(_ENetHost* host, _ENetEvent* event);
  // Whether the datagram just received would be taken by ENet: it parses, passes the
  // checksum and is a connection request or comes from a peer's address.
  bool Plausible() const;
  _ENetPeer* Find(NetPeerId peer) const;
  void ApplyTimeout(_ENetPeer* peer) const;
  void ReleasePacket();

  _ENetHost* host_ = nullptr;
  std::uint16_t port_ = 0;
  NetPeerId nextPeer_ = 1;
  std::map<NetPeerId, _ENetPeer*> peers_;
  _ENetPacket* received_ = nullptr;  // the last message given out, freed at the next Poll
  std::uint32_t timeoutMs_ = 5000;
  std::uint64_t garbage_ = 0;
};

}  // namespace ringside
