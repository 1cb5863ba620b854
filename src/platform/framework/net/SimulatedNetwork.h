#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "platform/framework/net/NetEvent.h"
#include "platform/framework/net/NetLinkShape.h"
#include "platform/framework/net/NetTransport.h"
#include "platform/framework/net/NetTransportFactory.h"

namespace ringside {

// A network in one process for tests: transports on made-up addresses whose datagrams
// cross a link of a given shape (delay, jitter, loss, duplication, and so reordering)
// and outages in which nothing crosses. Seeded, and timed by its own clock, which the
// test moves on: the same seed and the same steps give the same deliveries.
//
// Reliable messages are sent again until one gets through, as ENet does (each attempt
// lost on its own), and arrive in order; unreliable ones are lost, doubled or overtaken.
// Each end sends a keep-alive when it has sent nothing for half a second, and a
// connection ends by itself (TimedOut) after the transport's time-out of silence.
//
// Thread-safe: the two ends may run on two threads.
class SimulatedNetwork : public std::enable_shared_from_this<SimulatedNetwork> {
 public:
  // Made through std::make_shared: its transports keep it alive.
  explicit SimulatedNetwork(std::uint64_t seed);
  ~SimulatedNetwork();
  SimulatedNetwork(const SimulatedNetwork&) = delete;
  SimulatedNetwork& operator=(const SimulatedNetwork&) = delete;

  void SetShape(const NetLinkShape& shape);
  NetLinkShape shape() const;
  // Nothing crosses from `start` for `seconds` (network time).
  void AddOutage(double start, double seconds);

  double now() const;
  void Advance(double seconds);

  // A transport at that address ("10.0.0.1").
  std::unique_ptr<NetTransport> MakeTransport(const std::string& address);
  // A factory whose transports all get that address.
  std::unique_ptr<NetTransportFactory> MakeFactory(const std::string& address);

  // A raw datagram that no transport sent (hostile input): it reaches whatever listens at
  // address:port, which counts it as garbage.
  void SendRaw(const std::string& address, std::uint16_t port, std::span<const std::uint8_t> data);

  // Datagrams in flight, for tests.
  std::size_t InFlight() const;

 private:
  class Endpoint;
  struct Datagram;

  std::vector<Endpoint*>& Endpoints();
  bool InOutage(double at) const;
  double Uniform();
  double OneWay();
  // Puts a datagram on the link: lost, doubled or late as the shape says.
  void Launch(Datagram datagram, bool reliable);

  mutable std::mutex mutex_;
  std::mt19937_64 random_;
  NetLinkShape shape_;
  std::vector<std::pair<double, double>> outages_;  // start, end
  double now_ = 0;
  std::uint32_t nextConnection_ = 1;
  std::uint16_t nextPort_ = 40000;
  std::multimap<double, Datagram> inFlight_;  // by arrival time, then sending order
  std::vector<Endpoint*> endpoints_;
  // Per connection and direction: when the last reliable message arrives (order kept).
  std::map<std::pair<std::uint32_t, std::string>, double> reliableArrival_;
};

}  // namespace ringside
