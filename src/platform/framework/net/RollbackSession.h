#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/framework/fight/FightInput.h"
#include "platform/framework/fight/FightState.h"
#include "platform/framework/net/NetEvent.h"
#include "platform/framework/net/NetMessage.h"

namespace ringside {

class FightLoop;
class NetTransport;

// One battle between two machines, frame by frame, by rollback. Each machine has two fights
// of the same seed: the confirmed one runs only frames whose inputs from both players are
// known, and its events (alerts, coins, sounds, round ends) are the ones that count; the
// head runs ahead on a prediction of the peer's input (its last one), is what is drawn,
// and is put back to the confirmed fight and run forward again when the peer's real input
// turns out different, within the same step.
//
// - The local input is applied `inputDelay` frames after it is pressed.
// - The head runs at most `maxPrediction` frames past the peer's last input; beyond that
//   the step waits.
// - Every input message repeats all the inputs the peer has not acknowledged.
// - Time sync: each side tells the other how far ahead it thinks it is; the one further
//   ahead waits a frame now and then, so neither keeps rolling back.
// - Every `checksumFrames` confirmed frames, and at the end of the battle, both sides send
//   a checksum of the confirmed fight; a difference is a desync at that frame.
//
// Per step it allocates nothing. The fights and the transport are not owned.
class RollbackSession {
 public:
  struct Settings {
    int inputDelay = 2;
    int maxPrediction = 8;
    int checksumFrames = 30;
  };
  struct Stats {
    std::uint64_t frames = 0;     // head frames run
    std::uint64_t rollbacks = 0;  // times the head was put back
    std::uint64_t rolledBackFrames = 0;
    int deepestRollback = 0;         // frames re-run at once
    std::uint64_t framesWaited = 0;  // steps in which the fight did not move
    std::uint64_t syncWaits = 0;     // of those, waits for time sync
    float largestCorrection = 0;     // the largest jump of a drawn fighter, stage units
    std::uint64_t impossible = 0;    // input messages with frames that cannot be
    std::uint64_t checksumsAgreed = 0;
  };
  struct Desync {
    std::uint32_t frame = 0;
    std::uint64_t local = 0;
    std::uint64_t remote = 0;
  };
  // A confirmed frame's inputs, kept for the diagnostic of a desync.
  struct FrameInputs {
    std::uint32_t frame = 0;
    std::uint16_t player1 = 0;
    std::uint16_t player2 = 0;
  };

  static constexpr int kMaxInputDelay = 10;
  static constexpr int kMaxPrediction = 8;

  // `battle` numbers the battles of one connection, so a late message of the last one is
  // told apart. Both fights must have begun with the same fighters and seed.
  RollbackSession(FightLoop& confirmed, FightLoop& head, int localPlayer, std::uint8_t battle,
                  const Settings& settings, NetTransport& transport, NetPeerId peer);

  // One fixed step at time `now` (seconds) with the local player's input: the head moves
  // one frame, or waits. Sends this step's input message. False when it waited.
  bool Step(const FightInput& local, double now);
  // A message of the peer for this battle (others are ignored).
  void Receive(const NetMessage& message, double now);
  // Each confirmed frame's inputs go to the end of `record` (player 1's in the high half),
  // the inputs of a replay; null records nothing. Reserve room before the battle: a step
  // then allocates nothing.
  void SetRecorder(std::vector<std::uint32_t>* record) { record_ = record; }
  // Once the confirmed battle has ended: the inputs and the last checksum keep going until
  // the peer has them (no new frames).
  void Linger(double now);

  int localPlayer() const { return local_; }
  std::uint8_t battle() const { return battle_; }
  std::uint32_t headFrame() const { return head_; }
  std::uint32_t confirmedFrame() const { return confirmed_; }
  // The peer's inputs up to here (exclusive) have arrived.
  std::uint32_t remoteFrame() const { return remoteNext_; }
  const Stats& stats() const { return stats_; }
  const std::optional<Desync>& desync() const { return desync_; }
  // The checksum of the confirmed fight as it is now.
  std::uint64_t ConfirmedChecksum() const;
  // The confirmed inputs of up to the last kKeptFrames frames, oldest first.
  std::vector<FrameInputs> KeptInputs() const;
  // The frame both sides last agreed on (0 before any).
  std::uint32_t lastAgreed() const { return lastAgreed_; }
  double roundTrip() const { return rtt_; }

  // The confirmed fight's state at a frame whose checksum was sent (the last 16 of them),
  // for the diagnostic of a desync; null when it is no longer kept.
  const FightState* StateAt(std::uint32_t frame) const;

  static constexpr std::size_t kRing = 128;  // frames of inputs kept each way
  static constexpr std::size_t kKeptFrames = 256;

 private:
  struct Checkpoint {
    std::uint32_t frame = 0;
    std::uint64_t sum = 0;
    bool have = false;
  };
  struct KeptState {
    std::uint32_t frame = 0;
    bool have = false;
    FightState state;
  };

  std::uint16_t LocalInput(std::uint32_t frame) const { return localInputs_[frame % kRing]; }
  std::uint16_t RemoteInput(std::uint32_t frame) const { return remoteInputs_[frame % kRing]; }
  std::uint16_t Predicted() const;
  // The confirmed fight delivers its events; the head's are never delivered.
  void StepFight(FightLoop& fight, std::uint16_t local, std::uint16_t remote, bool confirmed) const;
  void AdvanceConfirmed();
  void Rollback();
  bool ShouldWaitForSync() const;
  void SendInputs(double now);
  void SendChecksum(std::uint32_t frame);
  void CheckAgreement(std::uint32_t frame);

  FightLoop& confirmedFight_;
  FightLoop& headFight_;
  int local_;
  std::uint8_t battle_;
  Settings settings_;
  NetTransport& transport_;
  NetPeerId peer_;

  std::uint32_t head_ = 0;        // frames the head has run
  std::uint32_t confirmed_ = 0;   // frames the confirmed fight has run
  std::uint32_t localNext_ = 0;   // local inputs known below this frame
  std::uint32_t remoteNext_ = 0;  // the peer's inputs known below this frame
  std::uint32_t peerAck_ = 0;     // the peer has our inputs below this frame
  std::uint32_t rollbackFrom_ = UINT32_MAX;
  std::array<std::uint16_t, kRing> localInputs_{};
  std::array<std::uint16_t, kRing> remoteInputs_{};
  std::array<std::uint16_t, kRing> usedRemote_{};  // what the head ran with
  std::array<double, kRing> sentAt_{};             // when a local input was first sent
  std::uint32_t sentUpTo_ = 0;                     // local inputs sent at least once
  std::array<FrameInputs, kKeptFrames> kept_{};

  // Time sync.
  std::uint32_t peerFrame_ = 0;  // the peer's head, as last told
  int peerAdvantage_ = 0;
  double rtt_ = 0;
  double syncAverage_ = 0;
  int sinceSyncWait_ = 0;

  std::array<Checkpoint, 16> mine_{};
  std::array<KeptState, 16> states_{};
  std::array<Checkpoint, 16> theirs_{};
  std::uint32_t checkpoints_ = 0;
  std::uint32_t theirCheckpoints_ = 0;
  std::uint32_t lastAgreed_ = 0;
  bool ended_ = false;
  std::optional<Desync> desync_;
  std::vector<std::uint32_t>* record_ = nullptr;
  Stats stats_;
};

}  // namespace ringside
