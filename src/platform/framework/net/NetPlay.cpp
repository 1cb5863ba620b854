/*
 * Runs a two-player network game over one transport, as host or guest. FixedUpdate drives it: Poll
 * hands the transport's events to the handlers, and KeepSelection, KeepStage and StepBattle then
 * bring the screens or the fight in line with what the peer said. phase_ goes from Idle through
 * Listening or Connecting and Handshake to Playing, and decides which messages count. The host has
 * the last word on the fighters and picks stage and seed; the guest follows. Close, Fail and Lost
 * end in Reset, which destroys transport_, so it has to be tested again after a call that may lead
 * there.
 */
#include "platform/framework/net/NetPlay.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/EngineAll.h"
#include "platform/framework/CharacterSelectionScreen.h"
#include "platform/framework/FightFramework.h"
#include "platform/framework/StageSelectionScreen.h"
#include "platform/framework/VersusModeAfterBattleScreen.h"
#include "platform/framework/fight/FightHash.h"
#include "platform/framework/fight/FightLoop.h"
#include "platform/framework/net/NetPlatform.h"
#include "platform/framework/net/NetTransport.h"
#include "platform/framework/net/NumberedFiles.h"
#include "platform/framework/net/Replay.h"

namespace ringside {

namespace {

constexpr double kAliveSeconds = 0.25;  // a message at least this often, menus included
constexpr double kDesyncWait = 1.0;     // for the peer's state before the report is written
constexpr int kMaxReports = 10;         // desync reports kept in the data folder
constexpr int kReplaysKept = 50;        // replays of network matches

std::string Hex(std::uint64_t v) { return fmt::format("{:016x}", v); }

// "host", "host:port": false for anything else (an empty host, a port that is no number
// from 1 to 65535).
bool SplitAddress(const std::string& address, int defaultPort, std::string& host, int& port) {
  host = address;
  port = defaultPort;
  // The last colon splits host from port. At most five digits get through, so stoi cannot
  // overflow: "box:70000" is parsed and then fails the range check, "box:700000" fails on its
  // length.
  const std::size_t colon = address.rfind(':');
  if (colon != std::string::npos) {
    host = address.substr(0, colon);
    const std::string digits = address.substr(colon + 1);
    if (digits.empty() || digits.size() > 5 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return false;
    port = std::stoi(digits);
  }
  host.erase(0, host.find_first_not_of(" \t"));
  host.erase(host.find_last_not_of(" \t") + 1);
  return !host.empty() && port >= 1 && port <= 65535;
}

}  // namespace

NetPlay::NetPlay(FightFramework& framework) : fw_(framework) {}

NetPlay::~NetPlay() = default;

double NetPlay::Now() const { return fw_.engine().unscaledTime(); }

// Never below 0.1, so a zero or negative setting does not end a connection at once. The settings
// are asked at each call, while the transport keeps the value that Host or Join gave it.
double NetPlay::Timeout() const {
  return std::max(0.1, fw_.engine().settings().Get<double>("framework.networkTimeout", 3.0));
}

std::uint64_t NetPlay::ContentHash() const {
  // The fight's own (fighters, moves, battle settings), and what the menus of both
  // machines must agree on: the fighters offered and the stages, by position.
  FightHash hash;
  hash.AddInt(static_cast<std::int64_t>(fw_.FightContentHash()));
  for (const FighterRecord* f : fw_.GetSelectableCharacters(GameMode::NetworkGame))
    hash.AddText(f->name);
  hash.AddInt(static_cast<std::int64_t>(fw_.stages.size()));
  for (const StageRecord& s : fw_.stages) hash.AddText(s.name);
  return hash.value();
}

// ---- connections ----

void NetPlay::Reset() {
  // The session was given the head fight and the transport, so it goes before them. status_ and
  // lostReason_ are left alone, so that the text which Fail, Lost or Host sets before calling this
  // outlives it.
  session_.reset();
  head_.reset();
  confirmed_ = nullptr;
  transport_.reset();  // says goodbye to every peer
  role_ = Role::None;
  phase_ = Phase::Idle;
  peer_ = 0;
  strangers_.clear();
  joining_.clear();
  sent_ = {};
  theirs_.reset();
  selectedSent_ = false;
  selected_.reset();
  stageSent_ = -1;
  stageHover_.reset();
  battle_ = 0;
  battleStart_.reset();
  localReady_ = peerReady_ = false;
  startFade_.reset();
  localRematch_ = peerRematch_ = false;
  battleOver_ = false;
  desync_.reset();
  desyncSent_ = false;
  theirState_.clear();
}

void NetPlay::Host() {
  Reset();
  lostReason_.clear();
  auto* platform = fw_.engine().services().Get<NetPlatform>();
  if (!platform || !platform->transports) {
    status_ = "Network play is not available here";
    return;
  }
  transport_ = platform->transports->Make();
  // Two more than Timeout(), 5 with the default of 3, so the checks in FixedUpdate normally give
  // up before the transport does.
  transport_->SetTimeout(Timeout() + 2);
  std::string error;
  const int port = fw_.GetNetworkPort();
  // The range is tested before the cast, which would turn 65616 into port 80. When that test
  // fails, error is still empty and the status names the port instead.
  if (port < 1 || port > 65535 || !transport_->Listen(static_cast<std::uint16_t>(port), 4, error)) {
    status_ = "Cannot host: " + (error.empty() ? "no port " + std::to_string(port) : error);
    fw_.engine().log().Warning("Network: " + status_);
    Reset();
    return;
  }
  role_ = Role::Host;
  phase_ = Phase::Listening;
  since_ = Now();
  status_ = "Waiting for a player to join\nIP: " + fw_.GetLocalIP() +
            "\nPort: " + std::to_string(transport_->Port());
  fw_.engine().log().Info("Network: hosting on port " + std::to_string(transport_->Port()));
}

void NetPlay::Join(const std::string& address) {
  Reset();
  lostReason_.clear();
  std::string host;
  int port = 0;
  if (!SplitAddress(address, fw_.GetNetworkPort(), host, port)) {
    status_ = "Not an address: \"" + address + "\" (type the host's IP, or IP:port)";
    return;
  }
  auto* platform = fw_.engine().services().Get<NetPlatform>();
  if (!platform || !platform->transports) {
    status_ = "Network play is not available here";
    return;
  }
  transport_ = platform->transports->Make();
  transport_->SetTimeout(Timeout() + 2);
  std::string error;
  if (!transport_->Connect(host, static_cast<std::uint16_t>(port), error)) {
    status_ = "Cannot join: " + error;
    fw_.engine().log().Warning("Network: " + status_);
    Reset();
    return;
  }
  role_ = Role::Guest;
  phase_ = Phase::Connecting;
  since_ = Now();
  joining_ = host + ":" + std::to_string(port);
  status_ = "Connecting to " + joining_ + "...";
  fw_.engine().log().Info("Network: connecting to " + joining_);
}

void NetPlay::Close() {
  if (!transport_) return;
  if (peer_ != 0) transport_->Disconnect(peer_, kLeft);
  fw_.engine().log().Info("Network: left the game");
  Reset();
}

void NetPlay::Fail(std::string reason) {
  status_ = std::move(reason);
  fw_.engine().log().Warning("Network: " + status_);
  Reset();
}

// Ends a running game, where Fail ends an attempt to get into one. Reset comes before the new
// screen, which therefore finds no connection any more, only lostReason_.
void NetPlay::Lost(std::string reason) {
  lostReason_ = std::move(reason);
  fw_.engine().log().Warning("Network: connection lost: " + lostReason_);
  Reset();
  fw_.StartConnectionLostScreen();
}

// Does nothing without a peer or when the message does not encode. lastSent_ moves only when a
// message was handed over, and FixedUpdate measures the gap before an Alive from it.
void NetPlay::Send(const NetMessage& m, NetChannel channel) {
  if (!transport_ || peer_ == 0) return;
  std::array<std::uint8_t, NetMessage::kMaxSize> bytes;
  const std::size_t size = m.Encode(bytes);
  if (size == 0) return;
  transport_->Send(peer_, channel, std::span(bytes.data(), size));
  lastSent_ = Now();
}

// For a connection that need not be peer_. A Refuse takes 1 + 1 + 2 + 8 = 12 of the 64 bytes; a
// message that is too long encodes to 0 and is not sent.
void NetPlay::SendTo(NetPeerId peer, const NetMessage& m) {
  std::array<std::uint8_t, 64> bytes;
  const std::size_t size = m.Encode(bytes);
  if (size > 0) transport_->Send(peer, NetChannel::Reliable, std::span(bytes.data(), size));
}

// The message goes first, since it carries the reason, which the close code kRefused does not. The
// peer is put on strangers_, so that OnDisconnected does not take its end for the end of the game.
// If it was the one in the handshake, the place is free for the next caller.
void NetPlay::Refuse(NetPeerId peer, NetMessage::RefuseReason reason) {
  NetMessage m;
  m.type = NetMessage::Type::Refuse;
  m.reason = reason;
  m.protocol = protocol_;
  m.contentHash = ContentHash();
  SendTo(peer, m);
  transport_->Disconnect(peer, kRefused);
  strangers_.push_back(peer);
  if (peer == peer_) {
    peer_ = 0;
    phase_ = Phase::Listening;
  }
}

void NetPlay::Poll() {
  NetEvent e;
  // A handler may call Fail or Lost and so destroy the transport, hence the test before each Poll.
  while (transport_ && transport_->Poll(e)) {
    switch (e.kind) {
      case NetEvent::Kind::Connected:
        OnConnected(e.peer);
        break;
      case NetEvent::Kind::Received: {
        if (e.peer != peer_) break;  // a refused peer's last words
        NetMessage m;
        // Bad messages are all counted but only the first is logged. lastHeard_ is not touched, so
        // bytes that do not parse do not keep a connection alive.
        if (!NetMessage::Decode(e.data, m)) {
          if (counters_.malformed++ == 0)
            fw_.engine().log().Warning("Network: dropped a message that does not parse");
          break;
        }
        lastHeard_ = Now();
        OnMessage(e.peer, m);
        break;
      }
      case NetEvent::Kind::Disconnected:
        OnDisconnected(e);
        break;
      case NetEvent::Kind::None:
        break;
    }
  }
  if (transport_) counters_.garbage = transport_->traffic().garbage;
}

void NetPlay::OnConnected(NetPeerId peer) {
  Log& log = fw_.engine().log();
  // The host takes a caller only while it is listening; one that comes during a handshake or a
  // game is refused as Full. For the guest this event means that its own call went through, and it
  // speaks first, with Hello. since_ starts again on both sides, so the handshake has a full
  // Timeout of its own.
  if (role_ == Role::Host) {
    if (phase_ == Phase::Listening && peer_ == 0) {
      peer_ = peer;
      phase_ = Phase::Handshake;
      since_ = lastHeard_ = Now();
      log.Info("Network: a player connects from " + transport_->PeerAddress(peer));
      return;
    }
    ++counters_.strangers;
    log.Warning("Network: refused " + transport_->PeerAddress(peer) +
                ": the game already has its two players");
    Refuse(peer, NetMessage::RefuseReason::Full);
    return;
  }
  if (phase_ != Phase::Connecting) return;
  peer_ = peer;
  phase_ = Phase::Handshake;
  since_ = lastHeard_ = Now();
  status_ = "Connected to " + joining_ + ", waiting for the host...";
  NetMessage hello;
  hello.type = NetMessage::Type::Hello;
  hello.protocol = protocol_;
  hello.contentHash = ContentHash();
  Send(hello);
}

void NetPlay::OnDisconnected(const NetEvent& e) {
  if (auto it = std::find(strangers_.begin(), strangers_.end(), e.peer); it != strangers_.end()) {
    strangers_.erase(it);
    return;
  }
  if (e.peer != peer_ || peer_ == 0) return;
  const std::string seconds = fmt::format("{:g} s", Timeout());
  std::string reason;
  if (e.end == NetEnd::TimedOut)
    reason = "No answer from the other player for " + seconds;
  else if (e.code == kDesync && desync_)
    reason = "out of sync at frame " + std::to_string(desync_->frame);
  else if (e.code == kRefused)
    reason = "The host refused the connection";
  else
    reason = "The other player left the game";
  // Stands before Fail and Lost, because their Reset clears desync_, the session and the fight
  // pointer the report is made from.
  if (desync_) WriteDesyncReport(theirState_);
  switch (phase_) {
    case Phase::Connecting:
      Fail("No answer from " + joining_ + " within " + seconds);
      return;
    case Phase::Handshake:
      if (role_ == Role::Guest) {
        Fail(e.end == NetEnd::TimedOut ? "No answer from " + joining_ + " within " + seconds
                                       : reason);
      } else {
        peer_ = 0;
        phase_ = Phase::Listening;
      }
      return;
    case Phase::Playing:
      Lost(desync_ ? "out of sync at frame " + std::to_string(desync_->frame) : reason);
      return;
    default:
      return;
  }
}

void NetPlay::OnHandshake(NetPeerId peer, const NetMessage& m) {
  Log& log = fw_.engine().log();
  const std::uint64_t hash = ContentHash();
  if (role_ == Role::Host) {
    if (m.type != NetMessage::Type::Hello) return;
    if (m.protocol != protocol_) {
      ++counters_.refused;
      log.Warning(fmt::format(
          "Network: refused a player of another version of the game (protocol {}, this game {})",
          m.protocol, protocol_));
      Refuse(peer, NetMessage::RefuseReason::Version);
      return;
    }
    if (m.contentHash != hash) {
      ++counters_.refused;
      log.Warning("Network: refused a player whose fighters or settings differ (content " +
                  Hex(m.contentHash) + ", this game " + Hex(hash) + ")");
      Refuse(peer, NetMessage::RefuseReason::Content);
      return;
    }
    NetMessage welcome;
    welcome.type = NetMessage::Type::Welcome;
    welcome.protocol = protocol_;
    welcome.contentHash = hash;
    // Goes out before Welcome() sets Playing, so it is ahead of this side's first Select. A guest
    // still in its handshake ignores a Select, and an unchanged choice is not sent again.
    Send(welcome);
    log.Info("Network: " + transport_->PeerAddress(peer) + " joined");
    Welcome();
    return;
  }
  if (m.type == NetMessage::Type::Refuse) {
    switch (m.reason) {
      case NetMessage::RefuseReason::Full:
        Fail("The host is full: two players are already playing there");
        break;
      case NetMessage::RefuseReason::Version:
        Fail(fmt::format("The host runs another version of the game (protocol {}, this game {})",
                         m.protocol, protocol_));
        break;
      case NetMessage::RefuseReason::Content:
        Fail("The host plays with other fighters or settings (content " + Hex(m.contentHash) +
             ", this game " + Hex(hash) + ")");
        break;
    }
    return;
  }
  if (m.type != NetMessage::Type::Welcome) return;
  if (m.protocol != protocol_ || m.contentHash != hash) {
    Fail("The host runs another version of the game");
    return;
  }
  log.Info("Network: joined " + joining_);
  Welcome();
}

void NetPlay::Welcome() {
  phase_ = Phase::Playing;
  status_ = "Connected";
  lastHeard_ = Now();
  fw_.SetUpNetworkPlayers(localPlayer());
  fw_.StartCharacterSelectionScreen();
}

void NetPlay::OnMessage(NetPeerId peer, const NetMessage& m) {
  if (phase_ == Phase::Handshake) {
    OnHandshake(peer, m);
    return;
  }
  if (phase_ != Phase::Playing) return;
  // Choices, stages and the start of a battle are only noted here and applied by KeepSelection or
  // KeepStage, because this machine may not be on the screen they belong to. Decisions of the host
  // are ignored when they come from the guest.
  const bool fromHost = role_ == Role::Guest;
  switch (m.type) {
    case NetMessage::Type::Select:
      // The sender may speak for its own player only: 3 - 1 = 2 and 3 - 2 = 1 give the player that
      // is not the local one.
      if (m.player != 3 - localPlayer()) {
        ++counters_.malformed;
        return;
      }
      theirs_ = Choice{m.hover, m.fighter};
      return;
    case NetMessage::Type::Selected:
      if (fromHost) selected_ = std::make_pair(int(m.fighter1), int(m.fighter2));
      return;
    case NetMessage::Type::StageHover:
      if (fromHost) stageHover_ = m.stage;
      return;
    case NetMessage::Type::BattleStart:
      if (fromHost) battleStart_ = m;
      return;
    case NetMessage::Type::Ready:
      if (m.battle != battle_) return;
      peerReady_ = true;
      // startFade_ is set when this side was ready first and ReadyToStart returned false; the
      // peer's Ready then starts the battle. It is cleared before StartBattle, so a second Ready
      // does not start it again.
      if (startFade_ && localReady_) {
        const float fade = *startFade_;
        startFade_.reset();
        fw_.StartBattle(fade);
      }
      return;
    case NetMessage::Type::Rematch:
      if (m.battle != battle_) return;
      peerRematch_ = true;
      if (role_ == Role::Host && localRematch_) NextBattle();
      return;
    case NetMessage::Type::Input:
    case NetMessage::Type::Checksum:
      if (session_) session_->Receive(m, Now());
      return;
    case NetMessage::Type::Desync:
      if (m.battle != battle_) return;
      // Copied, because m.state points into the event's data, which lasts only until the next
      // Poll. A difference this side found itself is kept; without one, the peer's word is enough
      // to end the game as out of sync.
      theirState_.assign(m.state.begin(), m.state.end());
      if (!desync_)
        desync_ = RollbackSession::Desync{m.frame, session_ ? session_->ConfirmedChecksum() : 0,
                                          m.checksum};
      return;
    default:
      return;
  }
}

// ---- each fixed step ----

void NetPlay::FixedUpdate() {
  if (!transport_) return;
  Poll();
  if (!transport_) return;
  const double now = Now();
  const std::string seconds = fmt::format("{:g} s", Timeout());
  if (phase_ == Phase::Connecting && now - since_ > Timeout()) {
    Fail("No answer from " + joining_ + " within " + seconds);
    return;
  }
  if (phase_ == Phase::Handshake && now - since_ > Timeout()) {
    if (role_ == Role::Guest) {
      Fail("No answer from " + joining_ + " within " + seconds);
    } else {
      // A caller that connects but does not finish the handshake would otherwise hold the only
      // place. It goes on strangers_ for the same reason as in Refuse.
      transport_->Disconnect(peer_, kRefused);
      strangers_.push_back(peer_);
      peer_ = 0;
      phase_ = Phase::Listening;
    }
    return;
  }
  if (phase_ != Phase::Playing) return;
  if (now - lastHeard_ > Timeout()) {
    Lost("No answer from the other player for " + seconds);
    return;
  }
  if (session_)
    StepBattle();
  else
    KeepSelection();
  if (!transport_) return;
  KeepStage();
  if (desync_) {
    // The first step after a difference sends this side's state once and starts the clock; later
    // steps wait for the peer's. With desyncAt_ = 10 the wait ends at the latest in the first step
    // after 11, and the report then has no state of the peer.
    if (!desyncSent_) {
      desyncSent_ = true;
      desyncAt_ = now;
      fw_.engine().log().Error(
          fmt::format("Network: out of sync at frame {} (this machine {}, the other {})",
                      desync_->frame, Hex(desync_->local), Hex(desync_->remote)));
      const std::vector<std::uint8_t> state = StateBytes();
      NetMessage m;
      m.type = NetMessage::Type::Desync;
      m.battle = battle_;
      m.frame = desync_->frame;
      m.checksum = desync_->local;
      m.state = state;
      Send(m);
    }
    if (!theirState_.empty() || now - desyncAt_ > kDesyncWait) {
      WriteDesyncReport(theirState_);
      const std::uint32_t frame = desync_->frame;
      if (peer_ != 0) transport_->Disconnect(peer_, kDesync);
      Lost("out of sync at frame " + std::to_string(frame));
      return;
    }
  }
  if (now - lastSent_ >= kAliveSeconds) {
    NetMessage alive;
    alive.type = NetMessage::Type::Alive;
    Send(alive);
  }
}

// Compares at each step instead of reacting to events: the own choice with sent_, the peer's last
// word with what the screen shows. A message that came before the screen opened is therefore still
// applied.
void NetPlay::KeepSelection() {
  auto* cs = dynamic_cast<CharacterSelectionScreen*>(fw_.GetCurrentScreen());
  if (!cs) return;
  const int local = localPlayer();
  const int remote = 3 - local;
  const std::vector<const FighterRecord*> selectable = cs->GetSelectableCharacters();
  const auto indexOf = [&](const FighterRecord* record) {
    auto it = std::find(selectable.begin(), selectable.end(), record);
    return record && it != selectable.end() ? static_cast<int>(it - selectable.begin()) : -1;
  };
  // Decode lets an index up to 32767 through, so the upper end is tested here. -1, no fighter,
  // gives nullptr.
  const auto recordAt = [&](int i) {
    return i >= 0 && i < static_cast<int>(selectable.size())
               ? selectable[static_cast<std::size_t>(i)]
               : nullptr;
  };
  const Choice mine{cs->GetHoverIndex(local), indexOf(fw_.GetPlayerCharacter(local))};
  if (mine != sent_) {
    NetMessage m;
    m.type = NetMessage::Type::Select;
    m.player = static_cast<std::uint8_t>(local);
    // Decode refuses a negative hover, so -1 goes out as 0. sent_ keeps the value as the screen
    // gave it; with the 0 in it, the comparison above would differ and send again at each step.
    m.hover = static_cast<std::int16_t>(std::max(0, mine.hover));
    m.fighter = static_cast<std::int16_t>(mine.fighter);
    Send(m);
    sent_ = mine;
  }
  if (role_ == Role::Host) {
    // The host says when both have chosen, and with which fighters (its own choice may
    // have closed the screen already).
    const int f1 = indexOf(fw_.GetPlayer1Character());
    const int f2 = indexOf(fw_.GetPlayer2Character());
    if (!selectedSent_ && f1 >= 0 && f2 >= 0) {
      selectedSent_ = true;
      NetMessage m;
      m.type = NetMessage::Type::Selected;
      m.fighter1 = static_cast<std::int16_t>(f1);
      m.fighter2 = static_cast<std::int16_t>(f2);
      Send(m);
      if (!cs->IsClosing()) cs->GoToNextScreen();
    }
  }
  if (cs->IsClosing()) return;
  if (theirs_) {
    // The other machine's player, as it last said: its choice, then its cursor (which
    // redraws the markers).
    const bool choiceDiffers = indexOf(fw_.GetPlayerCharacter(remote)) != theirs_->fighter;
    if (choiceDiffers) fw_.SetPlayer(remote, recordAt(theirs_->fighter));
    if (choiceDiffers || cs->GetHoverIndex(remote) != theirs_->hover)
      cs->SetHoverIndex(remote, theirs_->hover);
  }
  // The host's pair replaces what this side has, its own fighter included, so both go on with the
  // same two. It is cleared before the screen moves on and so applied once.
  if (role_ == Role::Guest && selected_) {
    fw_.SetPlayer(1, recordAt(selected_->first));
    fw_.SetPlayer(2, recordAt(selected_->second));
    cs->SetHoverIndex(1, selected_->first);
    cs->SetHoverIndex(2, selected_->second);
    selected_.reset();
    cs->GoToNextScreen();
  }
}

void NetPlay::KeepStage() {
  FrameworkScreen* screen = fw_.GetCurrentScreen();
  auto* ss = dynamic_cast<StageSelectionScreen*>(screen);
  if (role_ == Role::Host) {
    if (ss && !ss->IsClosing() && ss->GetHoverIndex() != stageSent_) {
      stageSent_ = ss->GetHoverIndex();
      NetMessage m;
      m.type = NetMessage::Type::StageHover;
      m.stage = static_cast<std::int16_t>(stageSent_);
      Send(m);
    }
    return;
  }
  if (ss && !ss->IsClosing() && stageHover_ && *stageHover_ != ss->GetHoverIndex())
    ss->SetHoverIndex(*stageHover_);
  if (!battleStart_) return;
  auto* after = dynamic_cast<VersusModeAfterBattleScreen*>(screen);
  // A BattleStart can come while this machine is on another screen or on one that is closing. It
  // then stays in battleStart_ and is tried again at the next step. The stage screen goes on by
  // its own way, the one after a battle straight to loading.
  if (!(ss && !ss->IsClosing()) && !after) return;
  const NetMessage start = *battleStart_;
  battleStart_.reset();
  PrepareBattle(start.battle, start.stage, start.seed);
  if (ss)
    ss->GoToNextScreen();
  else
    fw_.StartLoadingBattleScreen();
}

// Both sides come through here, so number, stage and seed are equal before either loads. The ready
// and rematch marks belong to the battle before; a peerReady_ left set would let the new one start
// without waiting.
void NetPlay::PrepareBattle(std::uint8_t battle, int stage, std::uint32_t seed) {
  battle_ = battle;
  stage_ = stage;
  seed_ = seed;
  fw_.SetStageIndex(stage);
  localReady_ = peerReady_ = false;
  startFade_.reset();
  localRematch_ = peerRematch_ = false;
}

void NetPlay::ChooseStage(int stage) {
  if (role_ != Role::Host || !IsConnected()) return;
  NextBattleOn(stage);
}

void NetPlay::NextBattleOn(int stage) {
  const auto seed = static_cast<std::uint32_t>(fw_.engine().random().Range(0, 0x7fffffff));
  // battle_ is 0 after Reset, so the first battle is 1. The cast lets 255 go on to 0, and messages
  // are matched by equality, not by which number is larger.
  PrepareBattle(static_cast<std::uint8_t>(battle_ + 1), stage, seed);
  NetMessage m;
  m.type = NetMessage::Type::BattleStart;
  m.battle = battle_;
  m.stage = static_cast<std::int16_t>(stage_);
  m.seed = seed_;
  Send(m);
}

void NetPlay::NextBattle() {
  NextBattleOn(stage_);
  fw_.StartLoadingBattleScreen();
}

// The host starts the next battle once it knows both wishes: here if the guest asked first, in
// OnMessage if the guest asks later. The guest sends its wish and waits for BattleStart.
void NetPlay::RequestRematch() {
  if (!IsConnected() || localRematch_) return;
  localRematch_ = true;
  NetMessage m;
  m.type = NetMessage::Type::Rematch;
  m.battle = battle_;
  Send(m);
  if (role_ == Role::Host && peerRematch_) NextBattle();
}

// True tells the caller to start the battle now. False leaves the fade time in startFade_, and
// OnMessage starts it when the peer's Ready comes. Calling it again does not send a second Ready.
bool NetPlay::ReadyToStart(float fadeTime) {
  if (!IsConnected()) return false;
  if (!localReady_) {
    localReady_ = true;
    NetMessage m;
    m.type = NetMessage::Type::Ready;
    m.battle = battle_;
    Send(m);
  }
  if (peerReady_) return true;
  startFade_ = fadeTime;
  return false;
}

std::uint32_t NetPlay::BattleSeed() const { return seed_; }

// ---- the battle ----

void NetPlay::BeginBattle(FightLoop& confirmed) {
  // Only a pointer: the caller's fight has to live until Reset or the next BeginBattle.
  confirmed_ = &confirmed;
  // A second fight from the same start, which runs beside the confirmed one. Its listener and
  // waiting events are removed, so that it does not report what the confirmed fight reports.
  head_ = std::make_unique<FightLoop>(confirmed);
  head_->SetListener(nullptr);
  head_->DiscardEvents();
  const Settings& settings = fw_.engine().settings();
  RollbackSession::Settings s;
  s.inputDelay =
      std::clamp(settings.Get<int>("framework.inputDelay", 2), 0, RollbackSession::kMaxInputDelay);
  // Half a second of steps, 30 at a rate of 60. The lower limit matters at a rate of 1, where the
  // division gives 0.
  s.checksumFrames = std::max(1, fw_.engine().fixedStepRate() / 2);
  session_ = std::make_unique<RollbackSession>(confirmed, *head_, localPlayer(), battle_, s,
                                               *transport_, peer_);
  record_.clear();
  const FightConfig& config = confirmed.config();
  // Room for a whole match, so that record_ rarely grows during play: a roundTime of 60 at 60
  // steps with rounds = 3 gives 60 * 60 * 4 + 1024 = 15424. It is no limit on the length.
  record_.reserve(static_cast<std::size_t>(std::max(1.0f, config.roundTime) *
                                           static_cast<float>(config.fixedStepRate) *
                                           static_cast<float>(config.rounds + 1)) +
                  1024);
  session_->SetRecorder(&record_);
  // A new session counts from its own start, so the sum of earlier battles is kept here and added
  // in StepBattle: 3 before and 2 now give 5.
  impossibleBefore_ = counters_.impossible;
  ai_.Reset(config.difficulty);
  aiRandom_.Seed(seed_ ^ (0x9e3779b9ull * static_cast<std::uint32_t>(localPlayer())));
  battleOver_ = false;
  reported_ = false;
  desync_.reset();
  desyncSent_ = false;
  theirState_.clear();
}

void NetPlay::StepBattle() {
  if (!session_ || !confirmed_ || !head_) return;
  const int local = localPlayer();
  // A pause on this machine does not stop the fight: the session still gets its step, with a
  // default input. A computer player's input goes the same way as a person's.
  FightInput input;
  if (localComputer_)
    input = head_->ComputerInput(ai_, local, aiRandom_);
  else if (!fw_.IsPaused())
    input = fw_.GetFightInput(local);
  session_->Step(input, Now());
  counters_.impossible = impossibleBefore_ + session_->stats().impossible;
  if (session_->desync() && !desync_) desync_ = session_->desync();
  // Judged by the confirmed fight, because head_ can be ahead of it on inputs of the peer that
  // have not arrived.
  if (!battleOver_ && !confirmed_->IsRunning()) EndOfBattle();
}

void NetPlay::EndOfBattle() {
  battleOver_ = true;
  const FightLoop& fight = *confirmed_;
  const Fighter& a = fight.fighter(1);
  const Fighter& b = fight.fighter(2);
  const bool firstWon = fight.IsMatchWonBy(a) || (!fight.IsMatchWonBy(b) && a.life > b.life);
  const Fighter& w = firstWon ? a : b;
  const Fighter& l = firstWon ? b : a;
  lastMatch_ = fmt::format(
      "network match: {} (player {}) beat {} (player {}) {}-{} in {} frames, "
      "checksum {}",
      fight.NameOf(w), w.player, fight.NameOf(l), l.player, w.roundsWon, l.roundsWon,
      session_->confirmedFrame(), Hex(session_->ConfirmedChecksum()));
  fw_.engine().log().Info(lastMatch_);
  SaveReplay(lastMatch_);
}

// The fight can be over here before the checksums of its last frame are compared, so this stays
// false while lastAgreed() is behind, as with 1770 against 1800.
bool NetPlay::MatchAgreed() const {
  return session_ && battleOver_ && session_->lastAgreed() == session_->confirmedFrame();
}

// ---- files in the data folder ----

std::vector<std::uint8_t> NetPlay::StateBytes() const {
  // The confirmed fight as it was at the frame of the difference, else as it is now.
  FightState state = confirmed_ ? confirmed_->Save() : FightState{};
  if (session_ && desync_)
    if (const FightState* kept = session_->StateAt(desync_->frame)) state = *kept;
  // The plain memory of the struct, so only a program with the same FightState layout can read it
  // back. Above kMaxState bytes Encode gives 0 and Send drops the Desync message.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&state);
  return {bytes, bytes + sizeof state};
}

namespace {

// What a diagnostic shows of a fight's state: its bytes, and those a reader follows.
nlohmann::json Describe(const std::vector<std::uint8_t>& bytes) {
  nlohmann::json out;
  std::string hex;
  for (std::uint8_t b : bytes) hex += fmt::format("{:02x}", b);
  out["bytes"] = hex;
  if (bytes.size() != sizeof(FightState)) return out;
  FightState state;
  std::memcpy(&state, bytes.data(), sizeof state);
  out["step"] = state.step;
  out["round"] = state.round;
  out["phase"] = static_cast<int>(state.phase);
  for (const Fighter& f : state.fighters)
    out["fighters"].push_back({{"player", f.player},
                               {"life", f.life},
                               {"roundsWon", f.roundsWon},
                               {"position", f.position},
                               {"facing", f.facing},
                               {"action", static_cast<int>(f.action)},
                               {"move", static_cast<int>(f.move)},
                               {"actionStep", f.actionStep},
                               {"actionSteps", f.actionSteps},
                               {"height", f.height},
                               {"combo", f.combo}});
  return out;
}

}  // namespace

void NetPlay::WriteDesyncReport(const std::vector<std::uint8_t>& theirs) {
  // FixedUpdate and OnDisconnected can both get here for the same difference. reported_ is set
  // before anything can fail, so each battle has one attempt.
  if (reported_ || !desync_) return;
  reported_ = true;
  auto* platform = fw_.engine().services().Get<NetPlatform>();
  if (!platform || platform->dataDir.empty()) return;
  const std::string path = NumberedFiles::Next(
      (std::filesystem::path(platform->dataDir) / "desync").string(),
      fmt::format("battle{}-frame{}.json", battle_, desync_->frame), kMaxReports);
  if (path.empty()) return;
  nlohmann::json report;
  report["frame"] = desync_->frame;
  report["battle"] = battle_;
  report["role"] = role_ == Role::Host ? "host" : "guest";
  report["thisChecksum"] = Hex(desync_->local);
  report["otherChecksum"] = Hex(desync_->remote);
  report["lastAgreedFrame"] = session_ ? session_->lastAgreed() : 0;
  report["thisState"] = Describe(StateBytes());
  report["otherState"] = Describe(theirs);
  nlohmann::json inputs = nlohmann::json::array();
  // With agreement at frame 300 and the difference at 330, the kept inputs from 300 on are listed;
  // those before it led both machines to the same checksum.
  if (session_)
    for (const RollbackSession::FrameInputs& f : session_->KeptInputs())
      if (f.frame >= session_->lastAgreed()) inputs.push_back({f.frame, f.player1, f.player2});
  report["inputsSinceAgreement"] = std::move(inputs);
  // The whole battle as this machine confirmed it, to be played again.
  report["replay"] = SaveReplay("out of sync at frame " + std::to_string(desync_->frame));
  const std::string error = AtomicFile::Write(path, report.dump(1));
  if (error.empty())
    fw_.engine().log().Info("Network: the desync report is in " + path);
  else
    fw_.engine().log().Warning("Network: the desync report could not be written: " + error);
}

// Serves both the end of a match and the desync report, and gives the path, or an empty string
// when nothing was written. It reads confirmed_ and session_, so it has to run before Reset.
std::string NetPlay::SaveReplay(const std::string& result) {
  auto* platform = fw_.engine().services().Get<NetPlatform>();
  if (!platform || platform->dataDir.empty() || !confirmed_ || !session_) return {};
  Replay replay;
  replay.mode = "network";
  replay.protocol = protocol_;
  // The fight's hash without the menu lists: a replay stores stage and fighters by name, so their
  // positions do not matter to it.
  replay.contentHash = fw_.FightContentHash();
  replay.seed = seed_;
  const StageRecord* stage = fw_.GetStage();
  replay.stage = stage ? stage->name : std::string();
  replay.fighter1 = confirmed_->name(1);
  replay.fighter2 = confirmed_->name(2);
  replay.difficulty = confirmed_->config().difficulty;
  replay.inputs = record_;
  replay.winner = confirmed_->IsMatchWonBy(confirmed_->fighter(1))   ? 1
                  : confirmed_->IsMatchWonBy(confirmed_->fighter(2)) ? 2
                                                                     : 0;
  replay.checksum = session_->ConfirmedChecksum();
  replay.result = result;
  const std::string path =
      NumberedFiles::Next((std::filesystem::path(platform->dataDir) / "replays").string(),
                          fmt::format("network-battle{}.json", battle_), kReplaysKept);
  const std::string error = path.empty() ? "no replays folder" : replay.Save(path);
  if (!error.empty()) {
    fw_.engine().log().Warning("Network: the replay could not be saved: " + error);
    return {};
  }
  fw_.engine().log().Info("Network: the replay is in " + path);
  return path;
}

}  // namespace ringside
