/*
 * Carries messages between transports inside one process, with delay, loss, duplicates and outages
 * worked out from a seeded random source. Sending puts a datagram into a shared store keyed by
 * arrival time; the receiving end takes it out in its own Poll once the clock, moved only by
 * Advance, has reached that time. An end that is not polled therefore neither accepts, pings nor
 * times out. The ends share the network's mutex, while each keeps its own connections and event
 * queue.
 */
#include "platform/framework/net/SimulatedNetwork.h"

#include <algorithm>
#include <deque>

namespace ringside {

namespace {

constexpr double kKeepAliveSeconds = 0.5;
// What a datagram costs beyond its message: the transport's own header, about ENet's.
constexpr std::uint64_t kHeaderBytes = 12;
// A reliable message is tried at most this often; past that the connection times out.
constexpr int kMaxAttempts = 64;

std::string AddressText(const std::string& address, std::uint16_t port) {
  return address + ":" + std::to_string(port);
}

}  // namespace

// The connection number is the same at both ends, while peer ids are local to each end. A raw
// datagram leaves it at 0.
struct SimulatedNetwork::Datagram {
  enum class Kind : std::uint8_t { Connect, Accept, Data, Close, Ping, Raw };
  Kind kind = Kind::Raw;
  std::string toAddress;
  std::uint16_t toPort = 0;
  std::string fromAddress;
  std::uint16_t fromPort = 0;
  std::uint32_t connection = 0;
  NetChannel channel = NetChannel::Reliable;
  std::vector<std::uint8_t> data;
  std::uint32_t code = 0;
};

// One end: a NetTransport whose datagrams go through the network.
class SimulatedNetwork::Endpoint : public NetTransport {
 public:
  Endpoint(std::shared_ptr<SimulatedNetwork> network, std::string address)
      : network_(std::move(network)), address_(std::move(address)) {}

  bool Listen(std::uint16_t port, int maxPeers, std::string& error) override {
    std::lock_guard lock(network_->mutex_);
    // Port 0 asks for the next number of the shared counter. A clash needs the same address as
    // well, so two addresses can listen on one port.
    if (port == 0) port = network_->nextPort_++;
    for (const Endpoint* other : network_->Endpoints())
      if (other != this && other->address_ == address_ && other->port_ == port) {
        error = "port " + std::to_string(port) + " is in use";
        return false;
      }
    port_ = port;
    listening_ = true;
    maxPeers_ = std::max(1, maxPeers);
    return true;
  }

  std::uint16_t Port() const override { return port_; }

  // True means only that the request is on its way. Connected is queued when the Accept arrives;
  // without an answer the connection times out, counted from now.
  bool Connect(const std::string& host, std::uint16_t port, std::string& error) override {
    if (host.empty()) {
      error = "no address";
      return false;
    }
    std::lock_guard lock(network_->mutex_);
    // Without a port of its own this end would get no reply, as Receive passes over everything
    // while port_ is 0.
    if (port_ == 0) port_ = network_->nextPort_++;
    Connection c;
    c.global = network_->nextConnection_++;
    c.remoteAddress = host;
    c.remotePort = port;
    c.lastHeard = c.lastSent = network_->now_;
    const NetPeerId id = nextPeer_++;
    connections_.emplace(id, c);
    Datagram d = To(c, Datagram::Kind::Connect);
    network_->Launch(std::move(d), true);
    return true;
  }

  // Does nothing for a peer that is unknown or not yet accepted. The traffic counts one datagram,
  // whatever resends or duplicates Launch works out.
  void Send(NetPeerId peer, NetChannel channel, std::span<const std::uint8_t> data) override {
    std::lock_guard lock(network_->mutex_);
    auto it = connections_.find(peer);
    if (it == connections_.end() || !it->second.open) return;
    Datagram d = To(it->second, Datagram::Kind::Data);
    d.channel = channel;
    d.data.assign(data.begin(), data.end());
    traffic_.bytesSent += data.size() + kHeaderBytes;
    ++traffic_.datagramsSent;
    it->second.lastSent = network_->now_;
    network_->Launch(std::move(d), channel == NetChannel::Reliable);
  }

  bool Poll(NetEvent& event) override {
    std::lock_guard lock(network_->mutex_);
    // Arrivals come first, then pings, then a single event, so a caller repeats Poll until it
    // gives false.
    Receive();
    KeepAlive();
    if (queue_.empty()) return false;
    Pending& next = queue_.front();
    // The bytes move into current_ to outlast the queue entry removed below; the next event taken
    // replaces them.
    current_ = std::move(next.data);
    event = next.event;
    event.data = current_;
    queue_.pop_front();
    return true;
  }

  void Disconnect(NetPeerId peer, std::uint32_t code) override {
    std::lock_guard lock(network_->mutex_);
    auto it = connections_.find(peer);
    if (it == connections_.end()) return;
    Datagram d = To(it->second, Datagram::Kind::Close);
    d.code = code;
    network_->Launch(std::move(d), true);
    // This end gets a Disconnected event of its own, behind whatever is already queued.
    Queue(NetEvent::Kind::Disconnected, peer, NetEnd::Closed, code);
    connections_.erase(it);
  }

  void SetTimeout(double seconds) override {
    std::lock_guard lock(network_->mutex_);
    timeout_ = seconds;
  }

  Traffic traffic() const override {
    std::lock_guard lock(network_->mutex_);
    return traffic_;
  }

  std::string PeerAddress(NetPeerId peer) const override {
    std::lock_guard lock(network_->mutex_);
    auto it = connections_.find(peer);
    return it == connections_.end() ? std::string()
                                    : AddressText(it->second.remoteAddress, it->second.remotePort);
  }

  const std::string& address() const { return address_; }
  std::uint16_t port() const { return port_; }

  ~Endpoint() override {
    std::lock_guard lock(network_->mutex_);
    // A goodbye to each peer, as ENet's transport says it when it goes.
    for (auto& [id, c] : connections_) {
      Datagram d = To(c, Datagram::Kind::Close);
      d.code = kNetCodeGone;
      network_->Launch(std::move(d), true);
    }
    // The list holds plain pointers that Listen walks, so this end has to leave it before it is
    // gone.
    auto& all = network_->endpoints_;
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
  }

  void Register() {
    std::lock_guard lock(network_->mutex_);
    network_->endpoints_.push_back(this);
  }

 private:
  struct Connection {
    std::uint32_t global = 0;
    std::string remoteAddress;
    std::uint16_t remotePort = 0;
    bool open = false;  // accepted
    double lastHeard = 0;
    double lastSent = 0;
  };
  struct Pending {
    NetEvent event;
    std::vector<std::uint8_t> data;
  };

  Datagram To(const Connection& c, Datagram::Kind kind) const {
    Datagram d;
    d.kind = kind;
    d.toAddress = c.remoteAddress;
    d.toPort = c.remotePort;
    d.fromAddress = address_;
    d.fromPort = port_;
    d.connection = c.global;
    return d;
  }

  void Queue(NetEvent::Kind kind, NetPeerId peer, NetEnd end = NetEnd::Closed,
             std::uint32_t code = 0) {
    Pending p;
    p.event.kind = kind;
    p.event.peer = peer;
    p.event.end = end;
    p.event.code = code;
    queue_.push_back(std::move(p));
  }

  Connection* Find(std::uint32_t global, NetPeerId& id) {
    for (auto& [peer, c] : connections_)
      if (c.global == global) {
        id = peer;
        return &c;
      }
    return nullptr;
  }

  // Takes what has arrived for this end, in order of arrival.
  void Receive() {
    const double now = network_->now_;
    auto& flight = network_->inFlight_;
    for (auto it = flight.begin(); it != flight.end() && it->first <= now;) {
      Datagram& d = it->second;
      // Datagrams for other ends stay in the store for their own Poll.
      if (port_ == 0 || d.toAddress != address_ || d.toPort != port_) {
        ++it;
        continue;
      }
      ++traffic_.datagramsReceived;
      // Counted before Take, which moves the bytes out of a data message.
      traffic_.bytesReceived += d.data.size() + kHeaderBytes;
      Take(d, now);
      it = flight.erase(it);
    }
    // Time-outs are judged after the arrivals, so a message or ping due by now still keeps its
    // connection. Requests not yet accepted time out here too.
    for (auto it = connections_.begin(); it != connections_.end();) {
      if (now - it->second.lastHeard > timeout_) {
        Queue(NetEvent::Kind::Disconnected, it->first, NetEnd::TimedOut);
        it = connections_.erase(it);
      } else {
        ++it;
      }
    }
  }

  void Take(Datagram& d, double now) {
    NetPeerId id = 0;
    Connection* c = d.kind == Datagram::Kind::Raw ? nullptr : Find(d.connection, id);
    switch (d.kind) {
      case Datagram::Kind::Raw:
        ++traffic_.garbage;
        return;
      case Datagram::Kind::Connect: {
        // A refused request gets no reply; the asking end learns of it through its own time-out.
        if (c || !listening_ || static_cast<int>(connections_.size()) >= maxPeers_) return;
        Connection fresh;
        fresh.global = d.connection;
        fresh.remoteAddress = d.fromAddress;
        fresh.remotePort = d.fromPort;
        fresh.open = true;
        fresh.lastHeard = fresh.lastSent = now;
        id = nextPeer_++;
        connections_.emplace(id, fresh);
        Queue(NetEvent::Kind::Connected, id);
        network_->Launch(To(fresh, Datagram::Kind::Accept), true);
        return;
      }
      case Datagram::Kind::Accept:
        if (!c || c->open) return;
        c->open = true;
        c->lastHeard = now;
        Queue(NetEvent::Kind::Connected, id);
        return;
      case Datagram::Kind::Data: {
        // An unreliable message can overtake the Accept launched before it; it then finds the
        // connection not yet open and counts as garbage.
        if (!c || !c->open) {
          ++traffic_.garbage;
          return;
        }
        c->lastHeard = now;
        Pending p;
        p.event.kind = NetEvent::Kind::Received;
        p.event.peer = id;
        p.event.channel = d.channel;
        p.data = std::move(d.data);
        queue_.push_back(std::move(p));
        return;
      }
      case Datagram::Kind::Close:
        // The connection is already gone when this end closed it or timed out first.
        if (!c) return;
        Queue(NetEvent::Kind::Disconnected, id, NetEnd::Closed, d.code);
        connections_.erase(id);
        return;
      case Datagram::Kind::Ping:
        // A ping only renews lastHeard and raises no event.
        if (c) c->lastHeard = now;
        return;
    }
  }

  // Pings each open connection on which this end has sent nothing for half a second, so that a
  // quiet end is still heard by its peer. A message sent puts the next ping off through lastSent.
  void KeepAlive() {
    const double now = network_->now_;
    for (auto& [id, c] : connections_) {
      if (!c.open || now - c.lastSent < kKeepAliveSeconds) continue;
      c.lastSent = now;
      ++traffic_.datagramsSent;
      traffic_.bytesSent += kHeaderBytes;
      network_->Launch(To(c, Datagram::Kind::Ping), false);
    }
  }

  std::shared_ptr<SimulatedNetwork> network_;
  std::string address_;
  std::uint16_t port_ = 0;
  bool listening_ = false;
  int maxPeers_ = 1;
  double timeout_ = 5;
  NetPeerId nextPeer_ = 1;
  std::map<NetPeerId, Connection> connections_;
  std::deque<Pending> queue_;
  std::vector<std::uint8_t> current_;
  Traffic traffic_;
};

SimulatedNetwork::SimulatedNetwork(std::uint64_t seed) : random_(seed) {}

// Defined where Datagram is a complete type, which destroying the stored datagrams needs.
SimulatedNetwork::~SimulatedNetwork() = default;

std::vector<SimulatedNetwork::Endpoint*>& SimulatedNetwork::Endpoints() { return endpoints_; }

// Applies to datagrams launched from now on; those in flight keep their arrival times. Values out
// of range are pulled in, so a loss of 1.5 acts as 1.
void SimulatedNetwork::SetShape(const NetLinkShape& shape) {
  std::lock_guard lock(mutex_);
  shape_ = shape;
  shape_.loss = std::clamp(shape_.loss, 0.0, 1.0);
  shape_.duplicate = std::clamp(shape_.duplicate, 0.0, 1.0);
  shape_.roundTripMs = std::max(0.0, shape_.roundTripMs);
  shape_.jitterMs = std::max(0.0, shape_.jitterMs);
}

NetLinkShape SimulatedNetwork::shape() const {
  std::lock_guard lock(mutex_);
  return shape_;
}

void SimulatedNetwork::AddOutage(double start, double seconds) {
  std::lock_guard lock(mutex_);
  // Kept as start and end: a start of 5 and a length of 2 give 5 to 7, the end excluded. A
  // negative length gives an empty span. A reliable message's resends are worked out when it is
  // sent, so an outage added later does not hold it back.
  outages_.emplace_back(start, start + std::max(0.0, seconds));
}

double SimulatedNetwork::now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

void SimulatedNetwork::Advance(double seconds) {
  std::lock_guard lock(mutex_);
  // The clock does not go back. Moving it delivers nothing by itself; that is left to each end's
  // Poll.
  if (seconds > 0) now_ += seconds;
}

std::size_t SimulatedNetwork::InFlight() const {
  std::lock_guard lock(mutex_);
  return inFlight_.size();
}

// The end shares ownership of the network, which must therefore already be held by a shared_ptr.
std::unique_ptr<NetTransport> SimulatedNetwork::MakeTransport(const std::string& address) {
  auto end = std::make_unique<Endpoint>(shared_from_this(), address);
  end->Register();
  return end;
}

namespace {
class SimulatedFactory : public NetTransportFactory {
 public:
  SimulatedFactory(std::shared_ptr<SimulatedNetwork> network, std::string address)
      : network_(std::move(network)), address_(std::move(address)) {}
  std::unique_ptr<NetTransport> Make() override { return network_->MakeTransport(address_); }
  std::string LocalAddress() const override { return address_; }

 private:
  std::shared_ptr<SimulatedNetwork> network_;
  std::string address_;
};
}  // namespace

std::unique_ptr<NetTransportFactory> SimulatedNetwork::MakeFactory(const std::string& address) {
  return std::make_unique<SimulatedFactory>(shared_from_this(), address);
}

// Names no sender and no connection, so the end that takes it just counts it as garbage. It can be
// lost or doubled like other unreliable datagrams.
void SimulatedNetwork::SendRaw(const std::string& address, std::uint16_t port,
                               std::span<const std::uint8_t> data) {
  std::lock_guard lock(mutex_);
  Datagram d;
  d.kind = Datagram::Kind::Raw;
  d.toAddress = address;
  d.toPort = port;
  d.data.assign(data.begin(), data.end());
  Launch(std::move(d), false);
}

bool SimulatedNetwork::InOutage(double at) const {
  for (const auto& [start, end] : outages_)
    if (at >= start && at < end) return true;
  return false;
}

// The top 53 bits of a 64-bit draw, scaled by 2^-53, give a value from 0 up to but not including
// 1, so a loss of 0 never drops a datagram and a loss of 1 always does.
double SimulatedNetwork::Uniform() { return static_cast<double>(random_() >> 11) * 0x1.0p-53; }

// A round trip of 100 ms with 20 ms of jitter gives 0.05 to 0.07 s.
double SimulatedNetwork::OneWay() {
  return (shape_.roundTripMs / 2 + Uniform() * shape_.jitterMs) / 1000.0;
}

// Decides a datagram's fate at once, when it is sent; callers hold the mutex. Each draw moves the
// shared random source on, so an added or reordered draw changes what a given seed produces.
void SimulatedNetwork::Launch(Datagram datagram, bool reliable) {
  if (!reliable) {
    if (InOutage(now_) || Uniform() < shape_.loss) return;
    // Each copy draws its own delay, so the two can arrive in either order, and a later message
    // can overtake an earlier one.
    if (Uniform() < shape_.duplicate) inFlight_.emplace(now_ + OneWay(), datagram);
    inFlight_.emplace(now_ + OneWay(), std::move(datagram));
    return;
  }
  // Tried again after a resend time until an attempt gets through.
  const double resend = std::max(0.1, 2 * shape_.roundTripMs / 1000.0);
  // A round trip of 200 ms gives a resend time of 0.4 s, so two failed attempts put the send 0.8 s
  // after now. After 63 added waits the message goes in flight regardless.
  double sent = now_;
  for (int attempt = 1; attempt < kMaxAttempts && (InOutage(sent) || Uniform() < shape_.loss);
       ++attempt)
    sent += resend;
  double arrival = sent + OneWay();
  // The latest arrival is kept for each connection and destination, starting at 0. It holds
  // reliable messages to their sending order: one worked out for 1.2 behind one due at 1.5 becomes
  // due at 1.5 too.
  double& last =
      reliableArrival_[{datagram.connection, AddressText(datagram.toAddress, datagram.toPort)}];
  arrival = std::max(arrival, last);
  last = arrival;
  inFlight_.emplace(arrival, std::move(datagram));
}

}  // namespace ringside
