/*
 * Plays one battle in step with a remote peer. Receive files the peer's inputs and notes the
 * earliest frame the head ran on a wrong guess; Step then advances the confirmed fight as far as
 * the inputs allow, reruns the head from it if a guess was wrong, runs one new head frame unless
 * it must wait, and sends the inputs the peer lacks. The input rings are indexed by frame modulo
 * kRing, and localNext_ and remoteNext_ say where the known inputs end. Messages have to be
 * received before the step that is to use them.
 */
#include "platform/framework/net/RollbackSession.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/framework/fight/FightLoop.h"
#include "platform/framework/net/NetTransport.h"

namespace ringside {

namespace {

// Time sync: the average of how many frames this side is ahead of the middle, and how
// often it may wait a frame to give them back.
constexpr double kSyncSmoothing = 0.1;
constexpr double kSyncThreshold = 1.0;
constexpr int kSyncWaitGap = 8;     // steps between two waits when a little ahead
constexpr int kSyncWaitGapFar = 2;  // when three frames or more ahead
constexpr double kFarAhead = 3.0;

}  // namespace

RollbackSession::RollbackSession(FightLoop& confirmed, FightLoop& head, int localPlayer,
                                 std::uint8_t battle, const Settings& settings,
                                 NetTransport& transport, NetPeerId peer)
    : confirmedFight_(confirmed),
      headFight_(head),
      local_(localPlayer == 2 ? 2 : 1),
      battle_(battle),
      settings_(settings),
      transport_(transport),
      peer_(peer) {
  settings_.inputDelay = std::clamp(settings_.inputDelay, 0, kMaxInputDelay);
  // With no input delay and no prediction allowed, both sides would wait at frame 0 for an input
  // neither sends, so at least one predicted frame is allowed.
  settings_.maxPrediction = std::clamp(settings_.maxPrediction, 1, kMaxPrediction);
  // Kept at 1 or more because AdvanceConfirmed takes a remainder by it.
  settings_.checksumFrames = std::max(1, settings_.checksumFrames);
  // The frames before the first input takes effect are played without one.
  localNext_ = static_cast<std::uint32_t>(settings_.inputDelay);
}

std::uint16_t RollbackSession::Predicted() const {
  return remoteNext_ == 0 ? 0 : RemoteInput(remoteNext_ - 1);
}

// Puts the two inputs in player order, so both machines feed a frame to their fights alike
// whichever side is local.
void RollbackSession::StepFight(FightLoop& fight, std::uint16_t local, std::uint16_t remote,
                                bool confirmed) const {
  const FightInput mine = FightInput::Unpack(local);
  const FightInput theirs = FightInput::Unpack(remote);
  const FightInput& p1 = local_ == 1 ? mine : theirs;
  const FightInput& p2 = local_ == 1 ? theirs : mine;
  if (confirmed)
    fight.FixedStep(p1, p2);
  else
    fight.Step(p1, p2);
}

// An average of 1.5 frames allows a wait once eight steps have moved since the last one, an
// average of 3 or more after two.
bool RollbackSession::ShouldWaitForSync() const {
  if (syncAverage_ < kSyncThreshold) return false;
  return sinceSyncWait_ >= (syncAverage_ >= kFarAhead ? kSyncWaitGapFar : kSyncWaitGap);
}

// Between steps localNext_ stays at head_ + inputDelay: a step that runs raises both, while a
// waiting one raises neither and drops the input it was given.
bool RollbackSession::Step(const FightInput& local, double now) {
  if (ended_) {
    Linger(now);
    return false;
  }
  // How far ahead this side is of the middle between both, from both sides' views.
  const double rttFrames = rtt_ * 60.0;
  // With peerFrame_ 100 and a round trip of 0.1 s the peer is taken to be at 103, so a head_ of
  // 106 is 3 ahead. If the peer reports -3, the sample is (3 + 3) / 2 = 3 and moves an average of
  // 0 to 0.3. An error that both sides share in the estimate cancels out.
  const double ahead = static_cast<double>(head_) - (peerFrame_ + rttFrames / 2);
  syncAverage_ += kSyncSmoothing * ((ahead - peerAdvantage_) / 2 - syncAverage_);

  // With remoteNext_ 10 and maxPrediction 8, frames 10 to 17 may run on guesses and the step waits
  // at head_ 18.
  bool wait = head_ >= remoteNext_ + static_cast<std::uint32_t>(settings_.maxPrediction);
  if (!wait && ShouldWaitForSync()) {
    wait = true;
    ++stats_.syncWaits;
    sinceSyncWait_ = 0;
  }
  // A waiting step still sends; otherwise two sides that each wait for a lost message would never
  // move again.
  if (wait) {
    ++stats_.framesWaited;
    AdvanceConfirmed();
    if (rollbackFrom_ < head_) Rollback();
    rollbackFrom_ = UINT32_MAX;
    SendInputs(now);
    return false;
  }
  ++sinceSyncWait_;

  // Stored before the head runs, since with an input delay of 0 it belongs to the very frame about
  // to run.
  localInputs_[localNext_ % kRing] = local.Pack();
  ++localNext_;
  AdvanceConfirmed();
  if (rollbackFrom_ < head_) Rollback();
  rollbackFrom_ = UINT32_MAX;

  const std::uint16_t remote = head_ < remoteNext_ ? RemoteInput(head_) : Predicted();
  usedRemote_[head_ % kRing] = remote;
  StepFight(headFight_, LocalInput(head_), remote, false);
  ++head_;
  ++stats_.frames;
  SendInputs(now);
  return true;
}

void RollbackSession::AdvanceConfirmed() {
  const std::uint32_t limit = std::min({remoteNext_, localNext_, head_ + 1});
  while (!ended_ && confirmed_ < limit) {
    const std::uint16_t mine = LocalInput(confirmed_);
    const std::uint16_t theirs = RemoteInput(confirmed_);
    FrameInputs& kept = kept_[confirmed_ % kKeptFrames];
    kept.frame = confirmed_;
    kept.player1 = local_ == 1 ? mine : theirs;
    kept.player2 = local_ == 1 ? theirs : mine;
    if (record_) record_->push_back(std::uint32_t(kept.player1) << 16 | kept.player2);
    StepFight(confirmedFight_, mine, theirs, true);
    ++confirmed_;
    // The last frame sends its checksum whatever its number, and the else keeps it from sending a
    // second one when it is also a multiple of checksumFrames.
    if (!confirmedFight_.IsRunning()) {
      ended_ = true;
      SendChecksum(confirmed_);
    } else if (confirmed_ % static_cast<std::uint32_t>(settings_.checksumFrames) == 0) {
      SendChecksum(confirmed_);
    }
  }
}

// Starts again from the confirmed fight, not from the wrongly guessed frame itself: with
// confirmed_ 15 and head_ 20, frames 15 to 19 run again.
void RollbackSession::Rollback() {
  const float before[2] = {headFight_.fighter(1).stageX(), headFight_.fighter(2).stageX()};
  const std::uint32_t rerun = head_ - confirmed_;
  headFight_.Restore(confirmedFight_.Save());
  for (std::uint32_t f = confirmed_; f < head_; ++f) {
    const std::uint16_t remote = f < remoteNext_ ? RemoteInput(f) : Predicted();
    // Frames still unknown get a fresh guess, noted here so that Receive compares the real input
    // with what the head last ran.
    usedRemote_[f % kRing] = remote;
    StepFight(headFight_, LocalInput(f), remote, false);
  }
  ++stats_.rollbacks;
  stats_.rolledBackFrames += rerun;
  stats_.deepestRollback = std::max(stats_.deepestRollback, static_cast<int>(rerun));
  for (int p = 0; p < 2; ++p)
    stats_.largestCorrection = std::max(stats_.largestCorrection,
                                        std::fabs(headFight_.fighter(p + 1).stageX() - before[p]));
}

// With peerAck_ 10 and localNext_ 15 the message carries frames 10 to 14, kMaxInputs permitting. A
// lost message needs no resend, as the next one starts from the same unacknowledged frame.
void RollbackSession::SendInputs(double now) {
  NetMessage m;
  m.type = NetMessage::Type::Input;
  m.battle = battle_;
  m.ack = remoteNext_;
  m.frame = head_;
  const double rttFrames = rtt_ * 60.0;
  const double ahead = static_cast<double>(head_) - (peerFrame_ + rttFrames / 2);
  m.advantage = static_cast<std::int8_t>(std::clamp(std::lround(ahead), -100L, 100L));
  m.first = peerAck_;
  m.count = static_cast<std::uint8_t>(
      std::min<std::uint32_t>(localNext_ - peerAck_, NetMessage::kMaxInputs));
  for (std::uint32_t i = 0; i < m.count; ++i) {
    const std::uint32_t f = m.first + i;
    m.inputs[i] = LocalInput(f);
    // Only the first sending is timed, so a round trip sample includes the time lost to dropped
    // messages.
    if (f >= sentUpTo_) sentAt_[f % kRing] = now;
  }
  sentUpTo_ = std::max(sentUpTo_, m.first + m.count);
  std::array<std::uint8_t, 16 + 2 * NetMessage::kMaxInputs> bytes;
  const std::size_t size = m.Encode(bytes);
  transport_.Send(peer_, NetChannel::Unreliable, std::span(bytes.data(), size));
}

void RollbackSession::SendChecksum(std::uint32_t frame) {
  const std::uint64_t sum = confirmedFight_.Checksum();
  // Takes the same slot number as mine_ below, so checkpoints_ may rise only after this. Sixteen
  // slots at the default 30 frames reach back 480 frames, or 8 seconds.
  KeptState& kept = states_[checkpoints_ % states_.size()];
  kept.frame = frame;
  kept.have = true;
  kept.state = confirmedFight_.Save();
  Checkpoint& slot = mine_[checkpoints_++ % mine_.size()];
  slot = {frame, sum, true};
  NetMessage m;
  m.type = NetMessage::Type::Checksum;
  m.battle = battle_;
  m.frame = frame;
  m.checksum = sum;
  std::array<std::uint8_t, 32> bytes;
  const std::size_t size = m.Encode(bytes);
  transport_.Send(peer_, NetChannel::Reliable, std::span(bytes.data(), size));
  CheckAgreement(frame);
}

// Called when either side's checksum for a frame becomes known: the first call finds just one and
// returns, the second compares. Only the first difference is kept as the desync.
void RollbackSession::CheckAgreement(std::uint32_t frame) {
  const Checkpoint* mine = nullptr;
  const Checkpoint* theirs = nullptr;
  for (const Checkpoint& c : mine_)
    if (c.have && c.frame == frame) mine = &c;
  for (const Checkpoint& c : theirs_)
    if (c.have && c.frame == frame) theirs = &c;
  if (!mine || !theirs) return;
  if (mine->sum == theirs->sum) {
    ++stats_.checksumsAgreed;
    lastAgreed_ = std::max(lastAgreed_, frame);
  } else if (!desync_) {
    desync_ = Desync{frame, mine->sum, theirs->sum};
  }
}

void RollbackSession::Receive(const NetMessage& m, double now) {
  if (m.battle != battle_) return;
  switch (m.type) {
    case NetMessage::Type::Input: {
      const std::uint64_t end = std::uint64_t(m.first) + m.count;
      // A message may overlap the known frames, but not leave a gap after them, reach more than 64
      // frames past them or acknowledge inputs not yet made. The 64-bit sum keeps end from
      // wrapping.
      if (m.first > remoteNext_ || end > std::uint64_t(remoteNext_) + kRing / 2 ||
          m.ack > localNext_) {
        ++stats_.impossible;
        return;
      }
      // With remoteNext_ 12, a message of frames 10 to 14 adds 12 to 14, read from inputs[2] on.
      for (std::uint32_t f = std::max(m.first, remoteNext_); f < end; ++f) {
        const std::uint16_t v = m.inputs[f - m.first];
        remoteInputs_[f % kRing] = v;
        if (f < head_ && usedRemote_[f % kRing] != v) rollbackFrom_ = std::min(rollbackFrom_, f);
      }
      remoteNext_ = std::max<std::uint32_t>(remoteNext_, static_cast<std::uint32_t>(end));
      if (m.ack > peerAck_) {
        const double sample = now - sentAt_[(m.ack - 1) % kRing];
        rtt_ = rtt_ == 0 ? sample : rtt_ + 0.125 * (sample - rtt_);
        peerAck_ = m.ack;
      }
      // An equal frame is taken too, since a waiting peer's head stands still while its advantage
      // changes. A message with an older frame leaves both values alone.
      if (m.frame >= peerFrame_) {
        peerFrame_ = m.frame;
        peerAdvantage_ = m.advantage;
      }
      return;
    }
    case NetMessage::Type::Checksum: {
      theirs_[theirCheckpoints_++ % theirs_.size()] = {m.frame, m.checksum, true};
      CheckAgreement(m.frame);
      return;
    }
    default:
      return;
  }
}

void RollbackSession::Linger(double now) { SendInputs(now); }

std::uint64_t RollbackSession::ConfirmedChecksum() const { return confirmedFight_.Checksum(); }

// The pointer leads into the ring, so what it shows is overwritten after 16 further checkpoints.
const FightState* RollbackSession::StateAt(std::uint32_t frame) const {
  for (const KeptState& kept : states_)
    if (kept.have && kept.frame == frame) return &kept.state;
  return nullptr;
}

std::vector<RollbackSession::FrameInputs> RollbackSession::KeptInputs() const {
  std::vector<FrameInputs> out;
  // With 300 frames confirmed this gives frames 44 to 299.
  const std::uint32_t from = confirmed_ > kKeptFrames ? confirmed_ - kKeptFrames : 0;
  for (std::uint32_t f = from; f < confirmed_; ++f) out.push_back(kept_[f % kKeptFrames]);
  return out;
}

}  // namespace ringside
