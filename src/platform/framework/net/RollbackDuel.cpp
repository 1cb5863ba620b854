/*
 * Runs a whole battle between two simulated machines in one loop on a shared network clock, then
 * checks the outcome against an offline rerun. Each pass advances the network by a frame, lets
 * both machines read their messages, then steps each session with an input its own computer player
 * chose from the head fight. Confirmed inputs gather in each machine's recorded list, and the
 * host's list feeds the rerun. Both ends must be connected before the battle begins, since a
 * session is made for a known peer.
 */
#include "platform/framework/net/RollbackDuel.h"

#include <memory>

#include "platform/framework/fight/FightAi.h"
#include "platform/framework/fight/FightLoop.h"
#include "platform/framework/net/SimulatedNetwork.h"

namespace ringside {

namespace {

constexpr double kFrame = 1.0 / 60;

// The confirmed fight's events, counted.
class Counter : public FightEvents {
 public:
  void OnAlert(const std::string&, const Fighter*) override { ++alerts; }
  void OnRoundEnd(const Fighter&, const Fighter&) override { ++roundEnds; }
  void OnBattleEnd(const Fighter& winner, const Fighter&) override {
    ++battleEnds;
    this->winner = winner.player;
  }
  int alerts = 0, roundEnds = 0, battleEnds = 0, winner = 0;
};

// Once Begin has run, the session holds references to this object's fights and transport and a
// pointer to recorded, so a Machine must stay at one address. The session is declared after the
// fights and the transport and is therefore destroyed before them.
struct Machine {
  Machine(const RollbackDuel::Setup& s, int player, std::unique_ptr<NetTransport> t)
      : confirmed(s.config, s.fightSeed),
        head(s.config, s.fightSeed),
        local(player),
        transport(std::move(t)),
        random(s.fightSeed ^ (0x9e3779b9u * static_cast<unsigned>(player))) {
    confirmed.SetListener(&counter);
    ai.Reset(s.config.difficulty);
  }
  FightLoop confirmed;
  FightLoop head;
  int local;
  std::unique_ptr<NetTransport> transport;
  Counter counter;
  FightAi ai;
  FightRandom random;  // the machine's own computer player, outside the fight
  NetPeerId peer = 0;
  std::unique_ptr<RollbackSession> session;
  double lastHeard = 0;
  bool lost = false;
  std::vector<std::uint32_t> recorded;

  // Empties the transport's queue. Messages that come before the session exists only count as a
  // sign of life; the inputs in them are not lost for good, because the peer repeats each input
  // until it is acknowledged.
  void Poll(double now) {
    NetEvent e;
    while (transport->Poll(e)) {
      if (e.kind == NetEvent::Kind::Connected && peer == 0) {
        peer = e.peer;
        lastHeard = now;
      } else if (e.kind == NetEvent::Kind::Received && session) {
        lastHeard = now;
        NetMessage m;
        if (NetMessage::Decode(e.data, m)) session->Receive(m, now);
      } else if (e.kind == NetEvent::Kind::Received) {
        lastHeard = now;
      } else if (e.kind == NetEvent::Kind::Disconnected) {
        lost = true;
      }
    }
  }
};

void Begin(Machine& m, const RollbackDuel::Setup& s, double now) {
  m.confirmed.Begin(s.player1, s.player2);
  m.head.Begin(s.player1, s.player2);
  m.session = std::make_unique<RollbackSession>(m.confirmed, m.head, m.local, 1, s.session,
                                                *m.transport, m.peer);
  m.session->SetRecorder(&m.recorded);
  // 20000 frames are about 333 seconds at 60 a second; up to there the vector does not grow during
  // a step.
  m.recorded.reserve(20000);
  m.lastHeard = now;
}

void Step(Machine& m, const RollbackDuel::Setup& s, double now) {
  if (!m.session || m.lost) return;
  // Only events renew lastHeard, and the simulated transport's pings raise none, so silence here
  // means no messages.
  if (now - m.lastHeard > s.timeout) {
    m.lost = true;
    return;
  }
  const FightInput input = m.head.ComputerInput(m.ai, m.local, m.random);
  m.session->Step(input, now);
}

RollbackDuel::Side Report(const Machine& m) {
  RollbackDuel::Side side;
  side.finished = !m.confirmed.IsRunning();
  side.connectionLost = m.lost;
  side.winner = m.counter.winner;
  side.checksum = m.confirmed.Checksum();
  side.frames = m.session ? m.session->confirmedFrame() : 0;
  side.alerts = m.counter.alerts;
  side.roundEnds = m.counter.roundEnds;
  side.battleEnds = m.counter.battleEnds;
  if (m.session) {
    side.stats = m.session->stats();
    side.desync = m.session->desync().has_value();
  }
  side.traffic = m.transport->traffic();
  side.inputs = m.recorded;
  return side;
}

}  // namespace

RollbackDuel::Result RollbackDuel::Run(const Setup& s) {
  auto network = std::make_shared<SimulatedNetwork>(s.linkSeed);
  network->SetShape(s.link);
  Machine host(s, 1, network->MakeTransport("10.0.0.1"));
  Machine guest(s, 2, network->MakeTransport("10.0.0.2"));
  // One second longer than the machines' own limit, so Step notices the silence first.
  for (Machine* m : {&host, &guest}) m->transport->SetTimeout(s.timeout + 1);
  std::string error;
  host.transport->Listen(7777, 2, error);
  guest.transport->Connect("10.0.0.1", 7777, error);

  // The connection first, then the battle, the guest's a little later.
  double now = 0;
  // A peer id of 0 means not connected yet. If either end is still unconnected after ten simulated
  // seconds, the default result is returned, with replayAgrees false.
  while ((host.peer == 0 || guest.peer == 0) && now < 10) {
    network->Advance(kFrame);
    now += kFrame;
    host.Poll(now);
    guest.Poll(now);
  }
  Result result;
  if (host.peer == 0 || guest.peer == 0) return result;
  const double start = now;
  // Outage times count from the battle's start but the network's clock from its own zero: an
  // outage at 5 in a battle that starts at 0.2 goes in at 5.2.
  for (const auto& [at, length] : s.outages) network->AddOutage(start + at, length);
  Begin(host, s, now);
  int frame = 0;
  // A machine without a session counts as running, so the loop goes on for a guest that has yet to
  // begin.
  const auto running = [](const Machine& m) {
    return !m.lost && (!m.session || m.confirmed.IsRunning());
  };
  while ((running(host) || running(guest)) && now - start < s.maxSeconds) {
    network->Advance(kFrame);
    now += kFrame;
    host.Poll(now);
    guest.Poll(now);
    // With guestLateFrames at 5 the guest begins on the sixth pass, after the host has taken five
    // steps.
    if (frame++ == s.guestLateFrames) Begin(guest, s, now);
    Step(host, s, now);
    Step(guest, s, now);
  }
  // What is still on its way arrives, so both ends hear the last checksum.
  for (int i = 0; i < 60 && !host.lost && !guest.lost; ++i) {
    network->Advance(kFrame);
    now += kFrame;
    host.Poll(now);
    guest.Poll(now);
    Step(host, s, now);
    Step(guest, s, now);
  }
  result.seconds = now - start;
  result.host = Report(host);
  result.guest = Report(guest);

  // Offline, from the confirmed inputs: the same battle, the same events.
  FightLoop replay(s.config, s.fightSeed);
  Counter counter;
  replay.SetListener(&counter);
  replay.Begin(s.player1, s.player2);
  // Each entry holds both players' packed inputs: 0x00030001 gives 0x0003 to player 1 and 0x0001
  // to player 2.
  for (std::uint32_t both : host.recorded)
    replay.FixedStep(FightInput::Unpack(static_cast<std::uint16_t>(both >> 16)),
                     FightInput::Unpack(static_cast<std::uint16_t>(both & 0xffff)));
  result.replayChecksum = replay.Checksum();
  const auto same = [&](const Side& side) {
    return side.checksum == result.replayChecksum && side.alerts == counter.alerts &&
           side.roundEnds == counter.roundEnds && side.battleEnds == counter.battleEnds;
  };
  // Machines that stopped at different confirmed frames have lists of different lengths, which
  // makes this false even when the frames they share match.
  result.replayAgrees = host.recorded == guest.recorded && same(result.host) && same(result.guest);
  return result;
}

}  // namespace ringside
