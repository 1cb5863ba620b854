// Scenario commands of network play: another machine on the script's simulated network
// (a whole game of its own, played by the network pilot), the link's shape, and hostile
// visitors.
#include <algorithm>
#include <memory>
#include <random>
#include <string>

#include "platform/engine/EngineAll.h"
#include "platform/framework/FightFramework.h"
#include "platform/framework/fight/FightLoop.h"
#include "platform/framework/net/NetMessage.h"
#include "platform/framework/net/SimulatedNetwork.h"
#include "scenario/ScenarioCommands.h"
#include "scenario/ScenarioContext.h"
#include "scenario/ScenarioPeer.h"

namespace ringside {
namespace {

// Has to differ from ScenarioContext::kScriptAddress, the machine the stranger connects to.
constexpr const char* kStrangerAddress = "10.0.0.3";

// A third machine that knocks at the script's machine with a Hello of its own version.
struct Stranger {
  std::unique_ptr<NetTransport> transport;
  // Sent in the Hello once the link is up, so it must be set before Connect; CheckNet keeps it
  // within 0 to 65535.
  std::uint16_t protocol = 0;
  NetPeerId peer = 0;
  std::string refused;  // "full", "version", "content", or empty
};

// What the script's network commands keep between lines.
struct NetState {
  // Stays held after `net peer leave` or `vanish`, so its state and result can still be read, and
  // a second `net host` or `net join` fails.
  std::unique_ptr<ScenarioPeer> peer;
  // Each `net stranger` replaces it, which drops the earlier transport together with its refusal.
  std::unique_ptr<Stranger> stranger;
  // Frame hooks cannot be taken back, so this keeps a second one from running the peer's frame
  // twice per script frame.
  bool hooked = false;
};

// Made on first use and kept in the context's extras, which Restart does not rebuild, so the other
// machine outlives a restart of the script's application.
NetState& State(ScenarioContext& ctx) {
  if (!ctx.extras().Get<NetState>()) ctx.extras().Provide(std::make_shared<NetState>());
  return *ctx.extras().Get<NetState>();
}

// Starts the application if the script has not done so, then looks the framework up afresh on each
// call, since `restart` replaces the application.
FightFramework& Framework(ScenarioContext& ctx) {
  ctx.EnsureStarted();
  FightFramework* fw = FightFramework::Instance();
  if (!fw) throw ScenarioFailure("no fight framework in the loaded scenes");
  return *fw;
}

// The peer's join address, the garbage and the stranger all take the port from here, so a changed
// setting reaches them together.
int Port(ScenarioContext& ctx) { return ctx.settings().Get<int>("framework.networkPort", 7777); }

// Drains the events waiting on the transport. A Connected event is answered with the Hello, and a
// later Refuse is kept as a word for `expect net stranger`. This runs only from the frame hook, so
// a script has to let frames pass before it can see a refusal.
void PollStranger(Stranger& s) {
  NetEvent e;
  while (s.transport && s.transport->Poll(e)) {
    if (e.kind == NetEvent::Kind::Connected) {
      s.peer = e.peer;
      NetMessage hello;
      hello.type = NetMessage::Type::Hello;
      hello.protocol = s.protocol;
      // Encode reports how many of these bytes it filled, and only that many are sent.
      std::array<std::uint8_t, 32> bytes;
      const std::size_t size = hello.Encode(bytes);
      s.transport->Send(e.peer, NetChannel::Reliable, std::span(bytes.data(), size));
    } else if (e.kind == NetEvent::Kind::Received) {
      // Data that does not decode, or decodes to another type, leaves the refusal as it was. A
      // reason other than Full or Version reads as "content".
      NetMessage m;
      if (NetMessage::Decode(e.data, m) && m.type == NetMessage::Type::Refuse)
        s.refused = m.reason == NetMessage::RefuseReason::Full      ? "full"
                    : m.reason == NetMessage::RefuseReason::Version ? "version"
                                                                    : "content";
    }
  }
}

// Adds one hook that serves both visitors, so whichever of StartPeer and `net stranger` comes
// first installs it for the other too.
void Hook(ScenarioContext& ctx) {
  NetState& state = State(ctx);
  if (state.hooked) return;
  state.hooked = true;
  // The hook outlives this call, so it holds the address of the NetState itself, which stays put
  // because the extras own it through a shared pointer.
  NetState* s = &state;
  ctx.AddFrameHook([s] {
    // Tested every frame, as either visitor may arrive after the hook was added.
    if (s->peer) s->peer->Frame();
    if (s->stranger) PollStranger(*s->stranger);
  });
}

// Builds the other machine in the given role and has it stepped by the script's frames.
void StartPeer(ScenarioContext& ctx, NetworkPilot::Role role, int matches) {
  NetState& state = State(ctx);
  if (state.peer) throw ScenarioFailure("there is another machine already");
  ctx.EnsureStarted();
  // Only a joining machine needs somewhere to connect to: the script's address, a colon and the
  // port, which is 7777 by default. A hosting one gets an empty string.
  const std::string host =
      role == NetworkPilot::Role::Join
          ? std::string(ScenarioContext::kScriptAddress) + ":" + std::to_string(Port(ctx))
          : std::string();
  state.peer = std::make_unique<ScenarioPeer>(ctx.settings(), ctx.engine().prototypes(),
                                              ctx.network(), role, host, matches, ctx.out());
  Hook(ctx);
}

// Returns an empty text for a good line. RunNet relies on this: it indexes arguments and ignores
// the parse results because the shape was settled here.
std::string CheckNet(const ScenarioLine& l) {
  const std::string sub = l.args.empty() ? std::string() : l.args[0].text;
  const std::size_t n = l.args.size();
  double v;
  // The count includes the subcommand itself, so `net host` has n = 1 and plays one match, `net
  // host 3` has n = 2, and `net host 0` is turned down.
  if (sub == "host" || sub == "join") {
    long long matches;
    return n == 1 || (n == 2 && ParseInt(l.args[1].text, matches) && matches > 0)
               ? ""
               : "expected net host|join [MATCHES]";
  }
  if (sub == "auto" || sub == "desync") return n == 1 ? "" : "no arguments expected";
  if (sub == "version") {
    long long version;
    // These bounds let RunNet narrow the number to 16 bits without changing it.
    return n == 2 && ParseInt(l.args[1].text, version) && version >= 0 && version < 65536
               ? ""
               : "expected net version PROTOCOL";
  }
  if (sub == "link") {
    // Four arguments are the word "link" and its three numbers, which the loop below checks from
    // index 1.
    if (n != 4) return "expected net link DELAY JITTER LOSS (ms, ms, percent)";
    for (std::size_t i = 1; i < 4; ++i)
      if (!ParseNumber(l.args[i].text, v) || v < 0) return "expected numbers of 0 or more";
    return {};
  }
  if (sub == "outage")
    return n == 2 && ParseNumber(l.args[1].text, v) && v >= 0 ? "" : "expected net outage SECONDS";
  if (sub == "peer")
    return n == 2 && (l.args[1].text == "leave" || l.args[1].text == "vanish")
               ? ""
               : "expected net peer leave|vanish";
  if (sub == "garbage") {
    long long count;
    return n == 2 && ParseInt(l.args[1].text, count) && count > 0 ? ""
                                                                  : "expected net garbage COUNT";
  }
  if (sub == "stranger") {
    long long version;
    return n == 2 && ParseInt(l.args[1].text, version) && version >= 0 && version < 65536
               ? ""
               : "expected net stranger PROTOCOL";
  }
  return "expected net host|join|link|outage|auto|peer|garbage|stranger|version|desync";
}

// Carries out a line that CheckNet has passed; a failure that depends on the running game is
// thrown as a ScenarioFailure.
void RunNet(ScenarioContext& ctx, const ScenarioLine& line) {
  const std::string& sub = line.args[0].text;
  NetState& state = State(ctx);
  long long matches = 1;
  // Reached by every two-argument subcommand, but only host and join use the result. Without a
  // number it stays at 1.
  if (line.args.size() == 2) ParseInt(line.args[1].text, matches);
  if (sub == "host") {
    // The subcommand names the script's own side, so the other machine takes the opposite role:
    // `net host` brings one that joins, `net join` one that hosts.
    StartPeer(ctx, NetworkPilot::Role::Join, static_cast<int>(matches));
  } else if (sub == "join") {
    StartPeer(ctx, NetworkPilot::Role::Host, static_cast<int>(matches));
  } else if (sub == "version") {
    long long version;
    ParseInt(line.args[1].text, version);
    Framework(ctx).GetNetPlay().SetProtocolVersion(static_cast<std::uint16_t>(version));
  } else if (sub == "desync") {
    // This machine's fight takes a step of its own: the next checksum differs.
    FightLoop* fight = Framework(ctx).GetConfirmedFightLoop();
    // The change below needs a live fight to save and restore, so a script must wait until the
    // battle runs.
    if (!fight || !fight->IsRunning()) throw ScenarioFailure("no network battle is running");
    // This FightState hides the NetState of the same name for the rest of the branch.
    FightState state = fight->Save();
    // A life of 100 becomes 99; the floor of 1 keeps the step from bringing it to 0.
    state.fighters[0].life = std::max(1, state.fighters[0].life - 1);
    fight->Restore(state);
  } else if (sub == "link") {
    double delay, jitter, loss;
    ParseNumber(line.args[1].text, delay);
    ParseNumber(line.args[2].text, jitter);
    ParseNumber(line.args[3].text, loss);
    // Scripts give loss as a percentage and the network takes a fraction, so 5 becomes 0.05.
    ctx.network()->SetShape({delay, jitter, loss / 100, 0});
  } else if (sub == "outage") {
    double seconds;
    ParseNumber(line.args[1].text, seconds);
    // The outage begins at the network's present time, which moves only as the script's frames
    // run.
    ctx.network()->AddOutage(ctx.network()->now(), seconds);
  } else if (sub == "auto") {
    Framework(ctx).GetNetPlay().SetLocalComputer(true);
  } else if (sub == "peer") {
    if (!state.peer) throw ScenarioFailure("there is no other machine");
    // True for `leave`, false for `vanish`, the only two words CheckNet lets through.
    state.peer->Quit(line.args[1].text == "leave");
  } else if (sub == "garbage") {
    long long count;
    ParseInt(line.args[1].text, count);
    // Seeded with the count, so the same line sends the same bytes on every run.
    std::mt19937 random(static_cast<std::uint32_t>(count));
    for (long long i = 0; i < count; ++i) {
      // Lengths run from 1 to 40: a draw of 80 gives 1 byte, a draw of 79 gives 40.
      std::vector<std::uint8_t> bytes(1 + random() % 40);
      for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
      ctx.network()->SendRaw(ScenarioContext::kScriptAddress, static_cast<std::uint16_t>(Port(ctx)),
                             bytes);
    }
  } else if (sub == "stranger") {
    long long version;
    ParseInt(line.args[1].text, version);
    auto stranger = std::make_unique<Stranger>();
    stranger->transport = ctx.network()->MakeTransport(kStrangerAddress);
    stranger->protocol = static_cast<std::uint16_t>(version);
    std::string error;
    stranger->transport->Connect(ScenarioContext::kScriptAddress,
                                 static_cast<std::uint16_t>(Port(ctx)), error);
    // The new stranger starts with an empty refusal, so a later expectation cannot match the
    // answer given to an earlier one.
    state.stranger = std::move(stranger);
    Hook(ctx);
  }
}

// Settles the argument count and the allowed words before the script runs, so RunExpectNet can
// index its arguments freely.
std::string CheckExpectNet(const ScenarioLine& l) {
  const std::string sub = l.args.empty() ? std::string() : l.args[0].text;
  const std::size_t n = l.args.size();
  if (sub == "peer")
    return n == 2 && (l.args[1].text == "going" || l.args[1].text == "finished" ||
                      l.args[1].text == "failed")
               ? ""
               : "expected expect net peer going|finished|failed";
  if (sub == "same") return n == 1 ? "" : "no arguments expected";
  if (sub == "stranger") {
    // A wrong count gives an empty string, which matches none of the words, so one test covers
    // both mistakes. The reference keeps the temporary alive.
    const std::string& r = n == 2 ? l.args[1].text : std::string();
    return r == "full" || r == "version" || r == "content"
               ? ""
               : "expected expect net stranger full|version|content";
  }
  if (sub == "counter") {
    long long count;
    const std::string& name = n == 3 ? l.args[1].text : std::string();
    // These names have to agree with the chain in RunExpectNet, where a name without a branch of
    // its own would read the `impossible` counter.
    return (name == "garbage" || name == "strangers" || name == "refused" || name == "malformed" ||
            name == "impossible") &&
                   ParseInt(l.args[2].text, count)
               ? ""
               : "expected expect net counter garbage|strangers|refused|malformed|impossible N";
  }
  return "expected expect net peer|same|stranger|counter";
}

void RunExpectNet(ScenarioContext& ctx, const ScenarioLine& line) {
  const std::string& sub = line.args[0].text;
  NetState& state = State(ctx);
  if (sub == "peer") {
    if (!state.peer) throw ScenarioFailure("there is no other machine");
    const NetworkPilot::State s = state.peer->state();
    // Any state other than Finished and Failed counts as "going".
    const std::string seen = s == NetworkPilot::State::Finished ? "finished"
                             : s == NetworkPilot::State::Failed
                                 ? "failed (" + state.peer->failure() + ")"
                                 : "going";
    // Compares only the beginning, so `failed` matches "failed (reason)" while the message can
    // still show the reason.
    if (seen.rfind(line.args[1].text, 0) != 0)
      throw ScenarioFailure("expected the other machine " + line.args[1].text + ", it is " + seen);
  } else if (sub == "same") {
    if (!state.peer) throw ScenarioFailure("there is no other machine");
    const std::string mine = Framework(ctx).GetNetPlay().lastMatch();
    const std::string theirs = state.peer->result();
    // An empty result fails even when both sides are empty; otherwise two machines without a
    // finished match would pass as equal.
    if (mine.empty() || mine != theirs)
      throw ScenarioFailure("expected the same match on both machines, saw \"" + mine +
                            "\" here and \"" + theirs + "\" there");
  } else if (sub == "stranger") {
    // No stranger at all reads the same as one that has not been refused.
    const std::string seen = state.stranger ? state.stranger->refused : std::string();
    if (seen != line.args[1].text)
      throw ScenarioFailure("expected the stranger refused as " + line.args[1].text + ", saw " +
                            (seen.empty() ? std::string("no refusal") : seen));
  } else if (sub == "counter") {
    const NetPlay::Counters& c = Framework(ctx).GetNetPlay().counters();
    const std::string& name = line.args[1].text;
    long long expected;
    ParseInt(line.args[2].text, expected);
    const std::uint64_t seen = name == "garbage"     ? c.garbage
                               : name == "strangers" ? c.strangers
                               : name == "refused"   ? c.refused
                               : name == "malformed" ? c.malformed
                                                     : c.impossible;
    // The count must match exactly; a higher one fails as well.
    if (seen != static_cast<std::uint64_t>(expected))
      throw ScenarioFailure("expected " + name + " " + std::to_string(expected) + ", saw " +
                            std::to_string(seen));
  }
}

}  // namespace

// The command name is the single word, so the subcommand arrives as the first argument.
RINGSIDE_SCENARIO_COMMAND(net, {"net",
                                "net host|join [MATCHES] | net link DELAY JITTER LOSS | net outage "
                                "SECONDS | net auto | net peer leave|vanish | net garbage COUNT | "
                                "net stranger PROTOCOL | net version PROTOCOL | net desync",
                                CheckNet, RunNet})

RINGSIDE_SCENARIO_COMMAND(expect_net,
                          {"expect net",
                           "expect net peer going|finished|failed | expect net same | expect net "
                           "stranger full|version|content | expect net counter NAME N",
                           CheckExpectNet, RunExpectNet})

}  // namespace ringside
