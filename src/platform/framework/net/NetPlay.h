#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/framework/fight/FightAi.h"
#include "platform/framework/fight/FightInput.h"
#include "platform/framework/fight/FightRandom.h"
#include "platform/framework/net/NetEvent.h"
#include "platform/framework/net/NetMessage.h"
#include "platform/framework/net/RollbackSession.h"

namespace ringside {

class FightFramework;
class FightLoop;
class NetTransport;

// The framework's network game: hosting or joining one, the handshake, the fighter and
// stage selection kept the same on both machines, the battles fought by rollback, and the
// end of the connection. The host is player 1, the guest player 2.
//
// - Handshake: the guest sends its protocol version and the hash of the content that
//   changes the fight; the host welcomes a guest with both the same, and refuses another
//   version, other content, or a second guest while it has one (each with its reason).
// - Selection: each machine moves only its own player's cursor and sends that player's
//   hover and choice whenever they change; the other player's are shown as they come.
//   The host decides when both have chosen and says which fighters; the host alone picks
//   the stage and draws the battle's seed. A battle starts once both loading screens are
//   done; a rematch once both players asked for it.
// - A connection without a message for the time-out (3 s by default), a peer that leaves,
//   or a desync ends on the connection-lost screen with the reason.
//
// Messages that do not parse, come from no peer of this game or carry impossible frames
// are dropped and counted. Everything runs on the engine's main thread, in fixed steps.
class NetPlay {
 public:
  enum class Role { None, Host, Guest };
  // The codes a connection is closed with.
  enum Code : std::uint32_t {
    kLeft = 2,     // the player left the game
    kRefused = 3,  // the handshake refused the peer
    kDesync = 4,   // the fights differ
  };
  static constexpr std::uint16_t kProtocolVersion = 1;

  struct Counters {
    std::uint64_t malformed = 0;   // messages that do not parse
    std::uint64_t strangers = 0;   // peers refused while a game was on
    std::uint64_t refused = 0;     // guests refused at the handshake
    std::uint64_t garbage = 0;     // datagrams the transport dropped
    std::uint64_t impossible = 0;  // input messages with impossible frames
  };

  explicit NetPlay(FightFramework& framework);
  ~NetPlay();
  NetPlay(const NetPlay&) = delete;
  NetPlay& operator=(const NetPlay&) = delete;

  // Listens on the port setting; the status text says it waits, or why it cannot.
  void Host();
  // "HOST" or "HOST:PORT" (the port setting when none is given).
  void Join(const std::string& address);
  // Ends any game, hosted or joined, telling the peer the player left.
  void Close();
  // A game started to join that address (the command line's): taken once by the join
  // screen, which joins it.
  void SetStartAddress(std::string address) { startAddress_ = std::move(address); }
  std::string TakeStartAddress() { return std::exchange(startAddress_, std::string()); }
  // The version this machine speaks (tests make a peer of another).
  void SetProtocolVersion(std::uint16_t version) { protocol_ = version; }

  Role role() const { return role_; }
  bool IsConnected() const { return phase_ == Phase::Playing; }
  bool IsGuest() const { return IsConnected() && role_ == Role::Guest; }
  // The text of the host and join screens: waiting, connecting, or why not.
  const std::string& status() const { return status_; }
  // Why the last connection ended, for the connection-lost screen.
  const std::string& lostReason() const { return lostReason_; }
  const Counters& counters() const { return counters_; }
  std::uint64_t ContentHash() const;

  // Each fixed step: messages, time-outs, the selection kept the same, the battle.
  void FixedUpdate();

  // The stage the host chose: the battle's stage and seed go to the guest.
  void ChooseStage(int stage);
  // True when the battle may start now (both loading screens are done); otherwise it
  // starts by itself with that fade once the peer is ready.
  bool ReadyToStart(float fadeTime);
  // The battle began on the confirmed fight: the head and the session follow it.
  void BeginBattle(FightLoop& confirmed);
  // The fight that is drawn: the head of the battle in progress, else null.
  const FightLoop* head() const { return head_.get(); }
  FightLoop* head() { return head_.get(); }
  const RollbackSession* session() const { return session_.get(); }
  // The seed the host drew for the battle being prepared.
  std::uint32_t BattleSeed() const;
  // The local player is played by the computer in battle (an unattended match).
  void SetLocalComputer(bool computer) { localComputer_ = computer; }
  // The battle has ended here and the other machine confirmed the same last frame.
  bool MatchAgreed() const;
  // The after-battle screen's rematch: once both asked, the next battle.
  void RequestRematch();
  bool RematchRequested() const { return localRematch_; }
  // The last network match's line ("network match: ..."), empty before one ended.
  const std::string& lastMatch() const { return lastMatch_; }

 private:
  enum class Phase { Idle, Listening, Connecting, Handshake, Playing };
  struct Choice {
    int hover = -1;
    int fighter = -1;
    friend bool operator==(const Choice&, const Choice&) = default;
  };

  double Now() const;
  double Timeout() const;
  void Reset();
  void Poll();
  void OnConnected(NetPeerId peer);
  void OnDisconnected(const NetEvent& e);
  void OnMessage(NetPeerId peer, const NetMessage& m);
  void OnHandshake(NetPeerId peer, const NetMessage& m);
  void Send(const NetMessage& m, NetChannel channel = NetChannel::Reliable);
  void SendTo(NetPeerId peer, const NetMessage& m);
  void Refuse(NetPeerId peer, NetMessage::RefuseReason reason);
  void Welcome();
  void Lost(std::string reason);
  void Fail(std::string reason);
  void KeepSelection();
  void KeepStage();
  void PrepareBattle(std::uint8_t battle, int stage, std::uint32_t seed);
  void NextBattleOn(int stage);
  void NextBattle();
  void StepBattle();
  void EndOfBattle();
  void WriteDesyncReport(const std::vector<std::uint8_t>& theirs);
  std::vector<std::uint8_t> StateBytes() const;
  // The battle's confirmed inputs, saved among the replays; its path, empty when not.
  std::string SaveReplay(const std::string& result);
  int localPlayer() const { return role_ == Role::Guest ? 2 : 1; }

  FightFramework& fw_;
  std::unique_ptr<NetTransport> transport_;
  Role role_ = Role::None;
  Phase phase_ = Phase::Idle;
  NetPeerId peer_ = 0;
  std::vector<NetPeerId> strangers_;  // refused, their goodbye on its way
  std::string joining_;               // the address being joined
  std::uint16_t protocol_ = kProtocolVersion;
  double since_ = 0;  // when the phase began
  double lastHeard_ = 0;
  double lastSent_ = 0;
  std::string status_;
  std::string lostReason_;
  Counters counters_;

  // Selection.
  Choice sent_;
  std::optional<Choice> theirs_;
  bool selectedSent_ = false;
  std::optional<std::pair<int, int>> selected_;  // the guest's: the host's final choice
  int stageSent_ = -1;
  std::optional<int> stageHover_;

  // Battles of this connection.
  std::uint8_t battle_ = 0;                // the battle being prepared or fought
  std::optional<NetMessage> battleStart_;  // the guest's: the host's start, not yet applied
  std::uint32_t seed_ = 0;
  int stage_ = 0;
  bool localReady_ = false;
  bool peerReady_ = false;
  std::optional<float> startFade_;  // a start that waits for the peer
  bool localRematch_ = false;
  bool peerRematch_ = false;
  std::unique_ptr<FightLoop> head_;
  std::unique_ptr<RollbackSession> session_;
  FightLoop* confirmed_ = nullptr;
  std::vector<std::uint32_t> record_;
  bool battleOver_ = false;
  bool reported_ = false;
  std::optional<RollbackSession::Desync> desync_;
  bool desyncSent_ = false;
  std::vector<std::uint8_t> theirState_;
  double desyncAt_ = 0;
  std::uint64_t impossibleBefore_ = 0;  // of the battles before this one
  bool localComputer_ = false;
  FightAi ai_;
  FightRandom aiRandom_;  // this machine's computer player, outside the fight

  std::string lastMatch_;
  std::string startAddress_;
};

}  // namespace ringside
