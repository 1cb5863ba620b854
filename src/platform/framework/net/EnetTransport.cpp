/*
 * Carries the game's messages over ENet and screens each datagram before ENet handles it. Listen()
 * or Connect() creates the one ENet host, and Poll() then drives it, sending and receiving as well
 * as handing out one event per call. Peers are known outside by number: the number is stored in
 * the ENet peer's data pointer, and peers_ leads back from number to peer. While ENet reads the
 * socket, Intercept() finds the transport for the host and asks Plausible() whether to let the
 * datagram through.
 */
#include "platform/framework/net/EnetTransport.h"

#include <enet/enet.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace ringside {

namespace {

constexpr std::size_t kChannels = 2;

// ENet is set up once for the process and stays so until it ends.
void InitializeEnet() {
  // The result is kept beside the flag because the setup isn't tried again: after a failure each
  // later call throws too.
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [] {
    ok = enet_initialize() == 0;
    if (ok) std::atexit(enet_deinitialize);
  });
  if (!ok) throw std::runtime_error("ENet could not be initialised");
}

// The intercept has no room for user data: the transport of each ENet host, on this thread.
std::vector<std::pair<ENetHost*, EnetTransport*>>& Hosts() {
  // One list per thread, so a transport has to be opened, polled and destroyed on the same thread.
  // Polled on another, its host wouldn't be found and its datagrams would pass unscreened.
  thread_local std::vector<std::pair<ENetHost*, EnetTransport*>> hosts;
  return hosts;
}

std::string AddressText(const ENetAddress& address) {
  char ip[64] = {};
  if (enet_address_get_host_ip(&address, ip, sizeof ip) != 0) return {};
  return std::string(ip) + ":" + std::to_string(address.port);
}

}  // namespace

EnetTransport::EnetTransport() { InitializeEnet(); }

// The order matters: the goodbyes need a live host, and the peers belong to the host and go with
// it. Leaving the list first keeps Hosts() from holding a dead pointer.
EnetTransport::~EnetTransport() {
  ReleasePacket();
  if (!host_) return;
  // A goodbye for each peer goes out at once, so the other side learns before its time-out.
  for (auto& [id, peer] : peers_) enet_peer_disconnect_now(peer, kNetCodeGone);
  auto& hosts = Hosts();
  hosts.erase(std::remove_if(hosts.begin(), hosts.end(),
                             [this](const auto& entry) { return entry.second == this; }),
              hosts.end());
  enet_host_destroy(host_);
}

bool EnetTransport::Listen(std::uint16_t port, int maxPeers, std::string& error) {
  if (host_) {
    error = "already in use";
    return false;
  }
  ENetAddress address;
  address.host = ENET_HOST_ANY;
  address.port = port;
  host_ =
      enet_host_create(&address, static_cast<std::size_t>(std::max(1, maxPeers)), kChannels, 0, 0);
  if (!host_) {
    error = "port " + std::to_string(port) + " cannot be opened (is it in use?)";
    return false;
  }
  // Both ends must set this, as it adds a checksum field to every datagram; Plausible() counts on
  // those 4 bytes.
  host_->checksum = enet_crc32;
  host_->intercept = &EnetTransport::Intercept;
  Hosts().emplace_back(host_, this);
  ENetAddress bound;
  // Port 0 lets the system choose, so the real number is read back from the socket.
  port_ = enet_socket_get_address(host_->socket, &bound) == 0 ? bound.port : port;
  return true;
}

// True means only that the attempt has begun; success arrives later as a Connected event from
// Poll(). A host opened by Listen() is reused, otherwise one with room for a single peer is made.
bool EnetTransport::Connect(const std::string& host, std::uint16_t port, std::string& error) {
  ENetAddress address;
  address.port = port;
  // A number first, so that an address typed as one never waits for a name lookup.
  if (enet_address_set_host_ip(&address, host.c_str()) != 0 &&
      enet_address_set_host(&address, host.c_str()) != 0) {
    error = "the address " + host + " was not found";
    return false;
  }
  if (!host_) {
    host_ = enet_host_create(nullptr, 1, kChannels, 0, 0);
    if (!host_) {
      error = "no network socket could be opened";
      return false;
    }
    host_->checksum = enet_crc32;
    host_->intercept = &EnetTransport::Intercept;
    Hosts().emplace_back(host_, this);
  }
  ENetPeer* peer = enet_host_connect(host_, &address, kChannels, 0);
  if (!peer) {
    error = "no room for another connection";
    return false;
  }
  const NetPeerId id = nextPeer_++;
  // Numbers start at 1, so a null data pointer can mean a peer without a number. Setting it here
  // lets Poll() recognise this connection as one already known.
  peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
  peers_.emplace(id, peer);
  ApplyTimeout(peer);
  return true;
}

ENetPeer* EnetTransport::Find(NetPeerId peer) const {
  auto it = peers_.find(peer);
  return it == peers_.end() ? nullptr : it->second;
}

void EnetTransport::Send(NetPeerId peer, NetChannel channel, std::span<const std::uint8_t> data) {
  ENetPeer* p = Find(peer);
  // Messages to an unknown peer, or one not fully connected, are dropped without a report.
  if (!p || p->state != ENET_PEER_STATE_CONNECTED) return;
  const bool reliable = channel == NetChannel::Reliable;
  ENetPacket* packet =
      enet_packet_create(data.data(), data.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  if (!packet) return;
  // ENet takes over the packet only when the send succeeds; otherwise it is still ours to free.
  if (enet_peer_send(p, reliable ? 0 : 1, packet) != 0) enet_packet_destroy(packet);
}

void EnetTransport::ReleasePacket() {
  if (received_) enet_packet_destroy(received_);
  received_ = nullptr;
}

// Call it until it returns false. The data of a Received event points into the ENet packet, so it
// is valid only until the next call or the transport's destruction.
bool EnetTransport::Poll(NetEvent& event) {
  ReleasePacket();
  if (!host_) return false;
  ENetEvent e;
  while (enet_host_service(host_, &e, 0) > 0) {
    const auto id = static_cast<NetPeerId>(reinterpret_cast<std::uintptr_t>(e.peer->data));
    event = NetEvent{};
    switch (e.type) {
      case ENET_EVENT_TYPE_CONNECT: {
        NetPeerId known = id;
        if (known == 0) {  // a peer that connected to this host
          known = nextPeer_++;
          e.peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(known));
          peers_.emplace(known, e.peer);
          ApplyTimeout(e.peer);
        }
        event.kind = NetEvent::Kind::Connected;
        event.peer = known;
        return true;
      }
      case ENET_EVENT_TYPE_RECEIVE:
        if (id == 0) {
          // A received packet belongs to the caller, so one that isn't handed on has to be freed
          // here.
          enet_packet_destroy(e.packet);
          continue;
        }
        received_ = e.packet;
        event.kind = NetEvent::Kind::Received;
        event.peer = id;
        event.channel = e.channelID == 0 ? NetChannel::Reliable : NetChannel::Unreliable;
        event.data = {e.packet->data, e.packet->dataLength};
        return true;
      case ENET_EVENT_TYPE_DISCONNECT:
        // ENet reuses its peer slots. A number left here would make the next connection in the
        // slot look known, and it would never enter peers_.
        e.peer->data = nullptr;
        if (id == 0) continue;
        peers_.erase(id);
        event.kind = NetEvent::Kind::Disconnected;
        event.peer = id;
        // ENet gives 0 for a time-out; the game's own goodbyes never do.
        event.end = e.data == 0 ? NetEnd::TimedOut : NetEnd::Closed;
        event.code = e.data;
        return true;
      case ENET_EVENT_TYPE_NONE:
        break;
    }
  }
  return false;
}

void EnetTransport::Disconnect(NetPeerId peer, std::uint32_t code) {
  if (ENetPeer* p = Find(peer)) {
    // Messages already queued go out before the goodbye, and the flush sends what is ready without
    // waiting for a Poll(). The entry in peers_ stays until Poll() reads the disconnect event.
    enet_peer_disconnect_later(p, code);
    enet_host_flush(host_);
  }
}

void EnetTransport::ApplyTimeout(ENetPeer* peer) const {
  // The 0 keeps ENet's default retry limit. With equal minimum and maximum that limit no longer
  // matters, and the time alone decides.
  enet_peer_timeout(peer, 0, timeoutMs_, timeoutMs_);
}

void EnetTransport::SetTimeout(double seconds) {
  // The lower bound gives 100 ms; a 0 would make ENet fall back on its own default.
  timeoutMs_ = static_cast<std::uint32_t>(std::clamp(seconds, 0.1, 3600.0) * 1000);
  for (auto& [id, peer] : peers_) ApplyTimeout(peer);
}

NetTransport::Traffic EnetTransport::traffic() const {
  Traffic t;
  t.garbage = garbage_;
  if (!host_) return t;
  // ENet counts a datagram before the intercept runs, so these totals include the ones counted as
  // garbage.
  t.bytesSent = host_->totalSentData;
  t.bytesReceived = host_->totalReceivedData;
  t.datagramsSent = host_->totalSentPackets;
  t.datagramsReceived = host_->totalReceivedPackets;
  return t;
}

std::string EnetTransport::PeerAddress(NetPeerId peer) const {
  const ENetPeer* p = Find(peer);
  return p ? AddressText(p->address) : std::string();
}

// Returning 0 hands the datagram on to ENet, as also happens for a host that isn't in this
// thread's list.
int EnetTransport::Intercept(ENetHost* host, ENetEvent* /*event*/) {
  for (auto& [h, transport] : Hosts()) {
    if (h != host) continue;
    if (transport->Plausible()) return 0;
    ++transport->garbage_;
    return 1;  // taken: ENet never sees it
  }
  return 0;
}

// Follows ENet's own reading of the header, cheapest tests first, and leaves the buffer as it
// found it.
bool EnetTransport::Plausible() const {
  const ENetHost* host = host_;
  const std::size_t length = host->receivedDataLength;
  std::uint8_t* data = host->receivedData;
  if (length < 2) return false;
  std::uint16_t peerId;
  std::memcpy(&peerId, data, 2);
  peerId = ENET_NET_TO_HOST_16(peerId);
  const std::uint16_t flags = peerId & ENET_PROTOCOL_HEADER_FLAG_MASK;
  const auto session = static_cast<std::uint8_t>((peerId & ENET_PROTOCOL_HEADER_SESSION_MASK) >>
                                                 ENET_PROTOCOL_HEADER_SESSION_SHIFT);
  // The first two bytes hold flags, session and peer number together: 0x9003 is the sent-time
  // flag, session 1 and peer 3.
  peerId &= ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
  if (flags & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) return false;  // never sent compressed
  // The header is 4 bytes with the sent time and 2 without. With the checksum and a 4-byte command
  // header, the shortest datagram accepted is 12 or 10 bytes.
  std::size_t headerSize =
      (flags & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) ? sizeof(ENetProtocolHeader) : 2;
  headerSize += sizeof(enet_uint32);  // the checksum
  if (length < headerSize + sizeof(ENetProtocolCommandHeader)) return false;

  const ENetPeer* peer = nullptr;
  // The maximum number marks a sender that has no connection yet; any other is an index into the
  // peers and must be bounded before use.
  if (peerId != ENET_PROTOCOL_MAXIMUM_PEER_ID) {
    if (peerId >= host->peerCount) return false;
    peer = &host->peers[peerId];
    if (peer->state == ENET_PEER_STATE_DISCONNECTED || peer->state == ENET_PEER_STATE_ZOMBIE)
      return false;
    if (peer->address.host != host->receivedAddress.host ||
        peer->address.port != host->receivedAddress.port)
      return false;
    // The session is compared only once the other side's peer number is known.
    if (peer->outgoingPeerID < ENET_PROTOCOL_MAXIMUM_PEER_ID && session != peer->incomingSessionID)
      return false;
  }

  // The checksum is computed with the connection's id in its place, as ENet does.
  std::uint8_t* field = data + headerSize - sizeof(enet_uint32);
  enet_uint32 desired;
  std::memcpy(&desired, field, sizeof desired);
  const enet_uint32 seed = peer ? peer->connectID : 0;
  std::memcpy(field, &seed, sizeof seed);
  ENetBuffer buffer;
  buffer.data = data;
  buffer.dataLength = length;
  const enet_uint32 actual = enet_crc32(&buffer, 1);
  // ENet checks the same buffer again afterwards, so the received checksum must be back in place
  // or it would reject the datagram.
  std::memcpy(field, &desired, sizeof desired);
  if (actual != desired) return false;

  // Only the first command is looked at; the mask removes the flag bits that share its byte.
  const std::uint8_t command = data[headerSize] & ENET_PROTOCOL_COMMAND_MASK;
  if (command == ENET_PROTOCOL_COMMAND_NONE || command >= ENET_PROTOCOL_COMMAND_COUNT) return false;
  // Without a connection only a request for one makes sense.
  return peer || command == ENET_PROTOCOL_COMMAND_CONNECT;
}

}  // namespace ringside
