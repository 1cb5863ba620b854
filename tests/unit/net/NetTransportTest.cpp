/*
 * Runs one set of connection tests against two NetTransport implementations, then a separate test
 * of loss, doubling and outages on the simulated network alone. The shared tests know only the
 * World interface, which makes transports and lets its own kind of time go by. Until alternates a
 * condition with small steps of time, and the conditions given to it poll the transports through
 * Drain, which adds what happened to a Seen record. Polling matters on both ends: a side that
 * nobody polls stops answering, and one test uses just that.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/framework/net/EnetTransport.h"
#include "platform/framework/net/SimulatedNetwork.h"

namespace ringside {
namespace {

// The same behaviour from both transports: ENet on 127.0.0.1 in real time, and the
// simulated network on its own clock.
class World {
 public:
  virtual ~World() = default;
  // The address places a transport on the simulated network. The ENet world ignores it, since its
  // host is reached on the loopback address whatever name the test gave.
  virtual std::unique_ptr<NetTransport> Make(const std::string& address) = 0;
  virtual void Pass() = 0;  // a little time goes by
  virtual void Garbage(std::uint16_t port, const std::vector<std::uint8_t>& bytes) = 0;
  virtual std::string HostAddress() const = 0;
};

class EnetWorld : public World {
 public:
  std::unique_ptr<NetTransport> Make(const std::string&) override {
    return std::make_unique<EnetTransport>();
  }
  void Pass() override { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }
  void Garbage(std::uint16_t port, const std::vector<std::uint8_t>& bytes) override {
    // A plain UDP socket, so the bytes go out without ENet's framing and from a port of their own,
    // not the guest's.
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    close(fd);
  }
  std::string HostAddress() const override { return "127.0.0.1"; }
};

class SimulatedWorld : public World {
 public:
  std::unique_ptr<NetTransport> Make(const std::string& address) override {
    return network_->MakeTransport(address);
  }
  // Seconds on the network's clock: the same 2 ms step as the ENet world, without the waiting.
  void Pass() override { network_->Advance(0.002); }
  void Garbage(std::uint16_t port, const std::vector<std::uint8_t>& bytes) override {
    network_->SendRaw("10.0.0.1", port, bytes);
  }
  std::string HostAddress() const override { return "10.0.0.1"; }
  // Shared by all transports of this world, or they could not reach each other. SetUp makes a new
  // world, and so a new network, for each test.
  std::shared_ptr<SimulatedNetwork> network_ = std::make_shared<SimulatedNetwork>(1);
};

// Grows over many Drain calls, so a test that wants only later messages clears them itself. A peer
// of 0 means no Connected event has been seen yet.
struct Seen {
  std::vector<NetEvent::Kind> kinds;
  std::vector<std::string> messages;
  NetPeerId peer = 0;
  // Starts as Closed, so it says something only after a Disconnected event is in kinds.
  NetEnd end = NetEnd::Closed;
  std::uint32_t code = 0;
};

// Polls until the queue is empty, so several events that came in one step of time are all recorded
// in order.
void Drain(NetTransport& t, Seen& seen) {
  NetEvent e;
  while (t.Poll(e)) {
    seen.kinds.push_back(e.kind);
    if (e.kind == NetEvent::Kind::Connected) seen.peer = e.peer;
    if (e.kind == NetEvent::Kind::Received)
      seen.messages.emplace_back(e.data.begin(), e.data.end());
    // The comma keeps both assignments under the if.
    if (e.kind == NetEvent::Kind::Disconnected) seen.end = e.end, seen.code = e.code;
  }
}

// Checks before the first step and once more after the last, so a result that arrives with the
// final step still counts. At 2 ms a pass, the default 2000 passes give about 4 s.
bool Until(World& world, const std::function<bool()>& done, int passes = 2000) {
  for (int i = 0; i < passes; ++i) {
    if (done()) return true;
    world.Pass();
  }
  return done();
}

// Only a view of the string. A temporary passed in lives until the end of the full expression,
// long enough for the Send call around it, but the span must not be kept.
std::span<const std::uint8_t> AsBytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

class NetTransportTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // True stands for ENet, as in the names given at the instantiation below.
    if (GetParam())
      world_ = std::make_unique<EnetWorld>();
    else
      world_ = std::make_unique<SimulatedWorld>();
  }
  std::unique_ptr<World> world_;
};

TEST_P(NetTransportTest, ConnectsCarriesBothChannelsAndSaysGoodbye) {
  auto host = world_->Make("10.0.0.1");
  auto guest = world_->Make("10.0.0.2");
  std::string error;
  // Port 0 leaves the choice of port to the transport, so the guest has to ask host->Port() for
  // it.
  ASSERT_TRUE(host->Listen(0, 2, error)) << error;
  ASSERT_NE(host->Port(), 0);
  ASSERT_TRUE(guest->Connect(world_->HostAddress(), host->Port(), error)) << error;
  Seen atHost, atGuest;
  ASSERT_TRUE(Until(*world_, [&] {
    Drain(*host, atHost);
    Drain(*guest, atGuest);
    return atHost.peer != 0 && atGuest.peer != 0;
  }));
  for (int i = 0; i < 5; ++i)
    guest->Send(atGuest.peer, NetChannel::Reliable, AsBytes("reliable " + std::to_string(i)));
  guest->Send(atGuest.peer, NetChannel::Unreliable, AsBytes("unreliable"));
  ASSERT_TRUE(Until(*world_, [&] {
    Drain(*host, atHost);
    Drain(*guest, atGuest);
    return atHost.messages.size() == 6;
  }));
  // Order is checked within the reliable channel only; the unreliable message may come anywhere
  // among the five, so it is filtered out first.
  std::vector<std::string> reliable;
  for (const std::string& m : atHost.messages)
    if (m.starts_with("reliable")) reliable.push_back(m);
  EXPECT_EQ(reliable, (std::vector<std::string>{"reliable 0", "reliable 1", "reliable 2",
                                                "reliable 3", "reliable 4"}));
  EXPECT_FALSE(host->PeerAddress(atHost.peer).empty());

  host->Disconnect(atHost.peer, 7);
  ASSERT_TRUE(Until(*world_, [&] {
    Drain(*host, atHost);
    Drain(*guest, atGuest);
    return !atGuest.kinds.empty() && atGuest.kinds.back() == NetEvent::Kind::Disconnected;
  }));
  // A deliberate Disconnect arrives as Closed with the caller's code, here 7, which tells it from
  // a time-out.
  EXPECT_EQ(atGuest.end, NetEnd::Closed);
  EXPECT_EQ(atGuest.code, 7u);
}

TEST_P(NetTransportTest, GarbageIsCountedAndDroppedWhileTheConnectionGoesOn) {
  auto host = world_->Make("10.0.0.1");
  auto guest = world_->Make("10.0.0.2");
  std::string error;
  ASSERT_TRUE(host->Listen(0, 2, error)) << error;
  ASSERT_TRUE(guest->Connect(world_->HostAddress(), host->Port(), error)) << error;
  Seen atHost, atGuest;
  ASSERT_TRUE(Until(*world_, [&] {
    Drain(*host, atHost);
    Drain(*guest, atGuest);
    return atHost.peer != 0 && atGuest.peer != 0;
  }));
  const std::vector<std::vector<std::uint8_t>> garbage = {
      {0x00},
      {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff},
      {0x0f, 0xff, 0, 0, 0, 0, 0x82, 0xff, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9},  // a "connect"
      {0x00, 0x00, 1, 2, 3, 4, 0x86, 0, 0, 0, 0, 0},                       // peer 0 from a stranger
  };
  for (const auto& g : garbage) world_->Garbage(host->Port(), g);
  ASSERT_TRUE(Until(*world_, [&] {
    Drain(*host, atHost);
    return host->traffic().garbage >= garbage.size();
  }));
  // The wait above ends at four or more, so counting too much fails here with the number shown,
  // and traffic of the guest's own counted as garbage would show up too.
  EXPECT_EQ(host->traffic().garbage, garbage.size());
  guest->Send(atGuest.peer, NetChannel::Reliable, AsBytes("still here"));
  ASSERT_TRUE(Until(*world_, [&] {
    Drain(*host, atHost);
    Drain(*guest, atGuest);
    return !atHost.messages.empty();
  }));
  EXPECT_EQ(atHost.messages.back(), "still here");
}

TEST_P(NetTransportTest, SilenceEndsTheConnectionAfterTheTimeOut) {
  auto host = world_->Make("10.0.0.1");
  auto guest = world_->Make("10.0.0.2");
  std::string error;
  ASSERT_TRUE(host->Listen(0, 2, error)) << error;
  ASSERT_TRUE(guest->Connect(world_->HostAddress(), host->Port(), error)) << error;
  Seen atHost, atGuest;
  ASSERT_TRUE(Until(*world_, [&] {
    Drain(*host, atHost);
    Drain(*guest, atGuest);
    return atHost.peer != 0 && atGuest.peer != 0;
  }));
  // Set after connecting, so the short time-out does not bear on the handshake.
  host->SetTimeout(0.3);
  // The guest stops answering (nothing polls it), and the host gives up on it.
  guest->Send(atGuest.peer, NetChannel::Reliable, AsBytes("last words"));
  ASSERT_TRUE(Until(
      *world_,
      [&] {
        Drain(*host, atHost);
        return !atHost.kinds.empty() && atHost.kinds.back() == NetEvent::Kind::Disconnected;
      },
      4000));
  EXPECT_EQ(atHost.end, NetEnd::TimedOut);
}

TEST_P(NetTransportTest, NobodyListeningMeansNoAnswer) {
  auto guest = world_->Make("10.0.0.2");
  guest->SetTimeout(0.3);
  std::string error;
  // Connect only starts the attempt and succeeds without a listener; the failure comes later as an
  // event.
  ASSERT_TRUE(guest->Connect(world_->HostAddress(), 1, error)) << error;
  Seen atGuest;
  ASSERT_TRUE(Until(
      *world_,
      [&] {
        Drain(*guest, atGuest);
        return !atGuest.kinds.empty();
      },
      4000));
  // Exactly one event: a Connected before it would mean the guest believed in a host that was
  // never there.
  EXPECT_EQ(atGuest.kinds, std::vector<NetEvent::Kind>{NetEvent::Kind::Disconnected});
  EXPECT_EQ(atGuest.end, NetEnd::TimedOut);
}

INSTANTIATE_TEST_SUITE_P(BothTransports, NetTransportTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Enet" : "Simulated"; });

TEST(SimulatedNetworkTest, LossDuplicatesAndOutagesAsShaped) {
  auto network = std::make_shared<SimulatedNetwork>(9);
  auto host = network->MakeTransport("10.0.0.1");
  auto guest = network->MakeTransport("10.0.0.2");
  std::string error;
  ASSERT_TRUE(host->Listen(7777, 2, error));
  // Same address and port as the live host, so the second Listen must fail and fill in the error.
  ASSERT_FALSE(network->MakeTransport("10.0.0.1")->Listen(7777, 2, error));
  EXPECT_EQ(error, "port 7777 is in use");
  ASSERT_TRUE(guest->Connect("10.0.0.1", 7777, error));
  Seen atHost, atGuest;
  for (int i = 0; i < 10; ++i) {
    network->Advance(0.01);
    Drain(*host, atHost);
    Drain(*guest, atGuest);
  }
  ASSERT_NE(atGuest.peer, 0u);
  // A 100 ms round trip, no jitter, half lost, a fifth doubled. It is set after the handshake,
  // which thus ran on the default link.
  network->SetShape({100, 0, 0.5, 0.2});
  for (int i = 0; i < 1000; ++i) {
    guest->Send(atGuest.peer, NetChannel::Unreliable, AsBytes("u"));
    // Every tenth step from 0 to 990 makes 100 reliable messages, whose texts the check below
    // rebuilds as i * 10.
    if (i % 10 == 0) guest->Send(atGuest.peer, NetChannel::Reliable, AsBytes(std::to_string(i)));
  }
  // One way takes 50 ms, so 49 ms is just too early.
  network->Advance(0.049);
  Drain(*host, atHost);
  EXPECT_TRUE(atHost.messages.empty()) << "half the round trip has not passed yet";
  // 200 steps of 0.05 are 10 s of simulated time, room for lost reliable messages to be sent
  // again.
  for (int i = 0; i < 200; ++i) {
    network->Advance(0.05);
    Drain(*host, atHost);
    Drain(*guest, atGuest);
  }
  int unreliable = 0;
  std::vector<std::string> reliable;
  for (const std::string& m : atHost.messages) {
    if (m == "u")
      ++unreliable;
    else
      reliable.push_back(m);
  }
  EXPECT_GT(unreliable, 450);  // half lost, a fifth of the rest doubled: about 600
  EXPECT_LT(unreliable, 750);
  ASSERT_EQ(reliable.size(), 100u) << "reliable messages all arrive, once, in order";
  for (int i = 0; i < 100; ++i) EXPECT_EQ(reliable[i], std::to_string(i * 10));

  network->SetShape({});
  // Starts now and lasts 1 s. With the default shape back, only the outage can lose anything.
  network->AddOutage(network->now(), 1.0);
  atHost.messages.clear();
  guest->Send(atGuest.peer, NetChannel::Unreliable, AsBytes("lost"));
  guest->Send(atGuest.peer, NetChannel::Reliable, AsBytes("late"));
  network->Advance(0.5);
  Drain(*host, atHost);
  EXPECT_TRUE(atHost.messages.empty());
  // From 0.5 s to 1.5 s, past the end of the outage: the reliable message is sent again and
  // arrives, the unreliable one is gone.
  for (int i = 0; i < 10; ++i) {
    network->Advance(0.1);
    Drain(*host, atHost);
    Drain(*guest, atGuest);
  }
  EXPECT_EQ(atHost.messages, std::vector<std::string>{"late"});
}

}  // namespace
}  // namespace ringside
