#include "platform/framework/fight/FightLoop.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "platform/framework/fight/FightHash.h"
#include "platform/framework/fight/FightMove.h"

namespace ringside {

namespace {

constexpr int kMinGap = 600;        // fighters never stand closer than this, in subunits
constexpr int kComboStunDecay = 2;  // steps of hit stun lost per hit already in the combo

void CheckPlayer(int player) {
  if (player != 1 && player != 2) {
    throw std::invalid_argument("fight: player must be 1 or 2, got " + std::to_string(player));
  }
}

void CheckSetup(const FighterSetup& setup, int player) {
  const std::string who = "fight: player " + std::to_string(player) + " ";
  if (setup.maxLife < 1) throw std::invalid_argument(who + "maxLife must be at least 1");
  if (setup.defence < 1) throw std::invalid_argument(who + "defence must be at least 1");
  if (setup.attack < 0) throw std::invalid_argument(who + "attack must not be negative");
  if (!(setup.walkSpeed >= 0)) throw std::invalid_argument(who + "walkSpeed must not be negative");
}

void ReplaceAll(std::string& text, std::string_view key, std::string_view value) {
  for (std::size_t at = text.find(key); at != std::string::npos;
       at = text.find(key, at + value.size())) {
    text.replace(at, key.size(), value);
  }
}

int Subunits(float units) { return static_cast<int>(std::lround(units * kFightUnit)); }

}  // namespace

FightLoop::FightLoop(const FightConfig& config, std::uint32_t seed) : config_(config) {
  if (config_.rounds < 1) throw std::invalid_argument("fight: rounds must be at least 1");
  if (config_.fixedStepRate < 1) {
    throw std::invalid_argument("fight: fixedStepRate must be at least 1");
  }
  // The difficulty comes from a stored setting: an odd value must not stop a battle.
  config_.difficulty = std::clamp(config_.difficulty, 0, 5);
  alertRoom_.reserve(64);  // the battle's alerts fit: none allocates
  roundSteps_ = config_.roundTime > 0 ? StepsFor(config_.roundTime) : 0;
  if (config_.roundTime > 0 && roundSteps_ < 1) roundSteps_ = 1;
  stageHalfWidth_ = std::max(0, Subunits(config_.stageHalfWidth));
  startDistance_ = std::max(0, Subunits(config_.startDistance));
  comboWindowSteps_ = std::max(1, StepsFor(config_.comboWindow));
  state_.random.Seed(seed);
  state_.fighters[0].player = 1;
  state_.fighters[1].player = 2;
}

void FightLoop::SetListener(FightEvents* listener) { listener_ = listener; }

int FightLoop::StepsFor(float seconds) const {
  if (!(seconds > 0)) return 0;
  return static_cast<int>(std::floor(seconds * static_cast<float>(config_.fixedStepRate)));
}

Fighter& FightLoop::At(int player) { return state_.fighters[static_cast<std::size_t>(player - 1)]; }

const Fighter& FightLoop::fighter(int player) const {
  if (player != 1 && player != 2)
    throw std::out_of_range("fight: no player " + std::to_string(player));
  return state_.fighters[static_cast<std::size_t>(player - 1)];
}

const std::string& FightLoop::name(int player) const {
  if (player != 1 && player != 2)
    throw std::out_of_range("fight: no player " + std::to_string(player));
  return setups_[static_cast<std::size_t>(player - 1)].name;
}

float FightLoop::roundTimeLeft() const {
  if (roundSteps_ == 0) return std::numeric_limits<float>::infinity();
  return static_cast<float>(state_.roundStepsLeft) / static_cast<float>(config_.fixedStepRate);
}

void FightLoop::SetComputer(int player, bool computer) {
  CheckPlayer(player);
  state_.computer[static_cast<std::size_t>(player - 1)] = computer;
}

bool FightLoop::IsComputer(int player) const {
  CheckPlayer(player);
  return state_.computer[static_cast<std::size_t>(player - 1)] != 0;
}

// ---- state ----

void FightLoop::Restore(const FightState& state) {
  state_ = state;
  DiscardEvents();
}

std::uint64_t FightLoop::Checksum() const { return ChecksumOf(state_); }

std::uint64_t FightLoop::ChecksumOf(const FightState& state) {
  // The state has no padding (FightState.h asserts it), so its bytes are all value.
  FightHash hash;
  hash.AddBytes(&state, sizeof state);
  return hash.value();
}

// ---- battle ----

void FightLoop::Begin(const FighterSetup& p1, const FighterSetup& p2) {
  CheckSetup(p1, 1);
  CheckSetup(p2, 2);
  DiscardEvents();
  setups_ = {p1, p2};
  for (std::size_t i = 0; i < 2; ++i) {
    Fighter fresh;
    fresh.player = static_cast<int>(i) + 1;
    fresh.maxLife = setups_[i].maxLife;
    fresh.life = fresh.maxLife;
    fresh.attack = setups_[i].attack;
    fresh.defence = setups_[i].defence;
    fresh.walkSpeed = static_cast<int>(
        std::lround(setups_[i].walkSpeed * kFightUnit / static_cast<float>(config_.fixedStepRate)));
    state_.fighters[i] = fresh;
    state_.skill[i] = -1;
    state_.ai[i].Reset(config_.difficulty);
  }
  state_.step = 0;
  state_.running = 1;
  state_.paused = 0;
  state_.automatic = 0;
  state_.outcome = 0;
  state_.round = 0;
  state_.battleWinner = 0;
  state_.phase = Phase::Idle;
  Raise(FightEvent::Kind::BattleBegin, 0);
  BeginRound(1);
  DeliverEvents();
}

void FightLoop::BeginRound(int round) {
  state_.round = round;
  const int half = std::min(startDistance_, 2 * stageHalfWidth_) / 2;
  for (Fighter& f : state_.fighters) {
    f.position = f.player == 1 ? -half : half;
    f.facing = f.player == 1 ? 1 : -1;
    f.action = FighterAction::Idle;
    f.move = FighterMove::None;
    f.actionStep = 0;
    f.stunSteps = 0;
    f.moveHit = 0;
    f.combo = 0;
    f.comboSteps = 0;
    f.hitsThisRound = 0;
  }
  for (std::size_t i = 0; i < 2; ++i)
    state_.ai[i].Reset(state_.skill[i] >= 0 ? state_.skill[i] : config_.difficulty);
  state_.firstHitter = 0;
  state_.roundStepsLeft = roundSteps_;
  state_.phase = Phase::RoundIntro;
  state_.phaseSteps = StepsFor(config_.roundIntroTime);
  // Life refills between rounds.
  for (Fighter& f : state_.fighters) SetLife(f, f.maxLife);
  Raise(FightEvent::Kind::RoundBegin, 0, round);
  Alert(FightAlert::Round, 0, 0);
  Sound(FightSound::RoundCall, 0);
  if (state_.phaseSteps <= 0 && state_.phase == Phase::RoundIntro) StartFight();
}

void FightLoop::StartFight() {
  state_.phase = Phase::Fighting;
  Alert(FightAlert::Fight, 0, 0);
}

void FightLoop::FixedStep(const FightInput& p1, const FightInput& p2) {
  Step(p1, p2);
  DeliverEvents();
}

void FightLoop::Step(const FightInput& p1, const FightInput& p2) {
  DiscardEvents();
  if (!state_.running || state_.paused) return;
  ++state_.step;
  switch (state_.phase) {
    case Phase::RoundIntro:
      if (--state_.phaseSteps <= 0) StartFight();
      return;
    case Phase::Fighting:
      StepFight(p1, p2);
      return;
    case Phase::RoundOver:
      if (--state_.phaseSteps <= 0) BeginRound(state_.round + 1);
      return;
    case Phase::BattleOver:
      if (--state_.phaseSteps <= 0) EndBattle(state_.battleWinner - 1);
      return;
    case Phase::Idle:
    case Phase::Ended:
      return;
  }
}

void FightLoop::StepFight(const FightInput& p1, const FightInput& p2) {
  Fighter& a = state_.fighters[0];
  Fighter& b = state_.fighters[1];
  FightInput input[2] = {p1, p2};
  for (std::size_t i = 0; i < 2; ++i) {
    if (state_.automatic || state_.computer[i])
      input[i] = state_.ai[i].Think(state_.fighters[i], state_.fighters[1 - i], state_.random);
  }
  for (Fighter& f : state_.fighters) {
    if (f.comboSteps > 0 && --f.comboSteps == 0) f.combo = 0;
  }

  Act(a, b, input[0]);
  Act(b, a, input[1]);
  KeepApart();

  // Both attacks are judged on the same positions, so a trade hits both.
  const HitResult hitOnB = CheckHit(a, b);
  const HitResult hitOnA = CheckHit(b, a);
  // Two first hits in the same step are both first hits, and neither fighter is ahead.
  const bool firstTrade = state_.firstHitter == 0 && hitOnB.connected && !hitOnB.blocked &&
                          hitOnA.connected && !hitOnA.blocked;
  if (hitOnB.connected) ApplyHit(a, b, hitOnB);
  if (firstTrade) state_.firstHitter = 0;
  if (hitOnA.connected) ApplyHit(b, a, hitOnA);
  if (firstTrade) state_.firstHitter = -1;
  KeepApart();

  if (a.life == 0 || b.life == 0) {
    const int winner = a.life > 0 ? 0 : b.life > 0 ? 1 : TieBreakWinner();
    Sound(FightSound::KnockOut, 0);
    EndRound(winner);
    return;
  }
  if (roundSteps_ > 0 && --state_.roundStepsLeft <= 0) TimeOver();
}

void FightLoop::Act(Fighter& self, const Fighter& opponent, const FightInput& input) {
  switch (self.action) {
    case FighterAction::Down:
      return;
    case FighterAction::HitStun:
    case FighterAction::BlockStun:
      if (--self.stunSteps > 0) return;
      self.action = FighterAction::Idle;
      break;
    case FighterAction::Attack:
      if (++self.actionStep <= FightMove::For(self.move).total()) return;
      self.action = FighterAction::Idle;
      self.move = FighterMove::None;
      break;
    default:
      break;
  }

  self.facing = opponent.position >= self.position ? 1 : -1;
  if (input.heavyPunch || input.lightPunch) {
    self.action = FighterAction::Attack;
    self.move = input.heavyPunch ? FighterMove::Special : FighterMove::Punch;
    self.actionStep = 1;
    self.moveHit = 0;
    Sound(FightSound::Whiff, self.player);
    return;
  }
  if (input.block) {
    self.action = FighterAction::Block;
    return;
  }
  const int direction = input.horizontal > 0 ? 1 : input.horizontal < 0 ? -1 : 0;
  self.action = direction != 0 ? FighterAction::Walk : FighterAction::Idle;
  self.position += direction * self.walkSpeed;
}

void FightLoop::KeepApart() {
  Fighter& a = state_.fighters[0];
  Fighter& b = state_.fighters[1];
  const bool aLeft = a.position <= b.position;
  int& left = aLeft ? a.position : b.position;
  int& right = aLeft ? b.position : a.position;
  const int wall = stageHalfWidth_;
  const int gap = std::min(kMinGap, wall);
  if (right - left < gap) {
    // Rounded the same way whatever the signs, so a mirrored stage stays a mirror.
    const int sum = left + right;
    const int middle = sum >= 0 ? sum / 2 : -((-sum) / 2);
    left = middle - gap / 2;
    right = left + gap;
  }
  if (left < -wall) {
    left = -wall;
    right = std::max(right, left + gap);
  }
  if (right > wall) {
    right = wall;
    left = std::min(left, right - gap);
  }
  a.facing = b.position >= a.position ? 1 : -1;
  b.facing = -a.facing;
}

FightLoop::HitResult FightLoop::CheckHit(const Fighter& attacker, const Fighter& target) const {
  HitResult hit;
  if (attacker.action != FighterAction::Attack || attacker.moveHit) return hit;
  if (target.action == FighterAction::Down) return hit;
  const FightMove move = FightMove::For(attacker.move);
  if (!move.IsActiveAt(attacker.actionStep)) return hit;
  if (std::abs(target.position - attacker.position) > move.range) return hit;
  hit.connected = true;
  hit.move = attacker.move;
  hit.blocked = target.action == FighterAction::Block || target.action == FighterAction::BlockStun;
  const long long damage =
      static_cast<long long>(move.damage) * attacker.attack / std::max(1, target.defence);
  hit.damage = hit.blocked ? 0 : static_cast<int>(std::clamp<long long>(damage, 1, 1 << 30));
  return hit;
}

void FightLoop::ApplyHit(Fighter& attacker, Fighter& target, const HitResult& hit) {
  const FightMove move = FightMove::For(hit.move);
  attacker.moveHit = 1;
  if (hit.blocked) {
    target.action = FighterAction::BlockStun;
    target.stunSteps = move.blockStun;
    target.position += attacker.facing * move.pushback / 2;
    Sound(FightSound::Block, target.player);
    return;
  }
  target.action = FighterAction::HitStun;
  target.move = FighterMove::None;
  target.combo = 0;
  target.comboSteps = 0;
  target.position += attacker.facing * move.pushback;

  attacker.combo = attacker.comboSteps > 0 ? attacker.combo + 1 : 1;
  // Each further hit of a combo stuns less, so a defending fighter gets out after a few.
  target.stunSteps =
      std::max(move.blockStun, move.hitStun - kComboStunDecay * (attacker.combo - 1));
  attacker.comboSteps = comboWindowSteps_;
  ++attacker.hitsThisRound;
  const int combo = attacker.combo;
  const bool firstHit = state_.firstHitter == 0;
  if (firstHit) state_.firstHitter = attacker.player;

  const int life = std::max(0, target.life - hit.damage);
  Raise(FightEvent::Kind::Hit, attacker.player, hit.damage);
  Sound(hit.move == FighterMove::Special ? FightSound::HitHeavy : FightSound::HitLight,
        attacker.player);
  SetLife(target, life);
  if (firstHit) Alert(FightAlert::FirstHit, attacker.player, combo);
  if (combo >= 2) Alert(FightAlert::Combo, attacker.player, combo);
}

void FightLoop::TimeOver() {
  state_.roundStepsLeft = 0;
  Raise(FightEvent::Kind::TimeOver, 0);
  const Fighter& a = state_.fighters[0];
  const Fighter& b = state_.fighters[1];
  EndRound(a.life > b.life ? 0 : b.life > a.life ? 1 : TieBreakWinner());
}

int FightLoop::TieBreakWinner() const {
  return state_.firstHitter > 0 ? state_.firstHitter - 1 : 1;
}

void FightLoop::SetSkill(int player, int difficulty) {
  CheckPlayer(player);
  const auto i = static_cast<std::size_t>(player - 1);
  state_.skill[i] = difficulty < 0 ? -1 : std::clamp(difficulty, 0, 5);
  state_.ai[i].Reset(state_.skill[i] >= 0 ? state_.skill[i] : config_.difficulty);
}

void FightLoop::SetOutcome(int player) {
  if (player != 0) CheckPlayer(player);
  state_.outcome = player;
}

void FightLoop::EndRound(int winner) {
  if (state_.outcome != 0 && winner != state_.outcome - 1 &&
      IsMatchWon(state_.fighters[static_cast<std::size_t>(winner)].roundsWon + 1, config_.rounds)) {
    // The match is the other player's: this round is theirs, as a knock-out.
    winner = state_.outcome - 1;
    Fighter& taker = state_.fighters[static_cast<std::size_t>(winner)];
    if (taker.life == 0) SetLife(taker, 1);
    SetLife(state_.fighters[static_cast<std::size_t>(1 - winner)], 0);
  }
  Fighter& w = state_.fighters[static_cast<std::size_t>(winner)];
  ++w.roundsWon;
  for (Fighter& f : state_.fighters) {
    f.action = f.life == 0 ? FighterAction::Down : FighterAction::Idle;
    f.move = FighterMove::None;
    f.stunSteps = 0;
  }
  if (IsMatchWon(w.roundsWon, config_.rounds)) {
    state_.phase = Phase::BattleOver;
    state_.phaseSteps = StepsFor(config_.battleEndTime);
    state_.battleWinner = w.player;
  } else {
    state_.phase = Phase::RoundOver;
    state_.phaseSteps = StepsFor(config_.roundEndTime);
  }
  Raise(FightEvent::Kind::RoundEnd, w.player);
}

void FightLoop::EndBattle(int winner) {
  state_.running = 0;
  state_.automatic = 0;
  state_.phase = Phase::Ended;
  Raise(FightEvent::Kind::BattleEnd, winner + 1);
}

bool FightLoop::BringRoundOn() {
  if (!state_.running) return false;
  if (state_.phase == Phase::RoundOver) BeginRound(state_.round + 1);
  return state_.phase == Phase::RoundIntro || state_.phase == Phase::Fighting;
}

// ---- events ----

void FightLoop::Raise(FightEvent::Kind kind, int player, int value) {
  FightEvent event;
  event.kind = kind;
  event.player = static_cast<std::uint8_t>(player);
  event.value = value;
  event.round = state_.round;
  events_.Push(event);
}

void FightLoop::Alert(FightAlert alert, int player, int combo) {
  FightEvent event;
  event.kind = FightEvent::Kind::Alert;
  event.alert = alert;
  event.player = static_cast<std::uint8_t>(player);
  event.value = combo;
  event.round = state_.round;
  events_.Push(event);
}

void FightLoop::Sound(FightSound sound, int player) {
  FightEvent event;
  event.kind = FightEvent::Kind::Sound;
  event.sound = sound;
  event.player = static_cast<std::uint8_t>(player);
  event.round = state_.round;
  events_.Push(event);
}

void FightLoop::SetLife(Fighter& fighter, int life) {
  if (fighter.life == life) return;
  fighter.life = life;
  Raise(FightEvent::Kind::LifeChanged, fighter.player);
}

void FightLoop::DeliverEvents() {
  // A listener that calls the loop (a forced alert, a new battle) delivers what that raised
  // from inside this loop: the cursor is shared, so each event is delivered once.
  while (delivered_ < events_.size()) {
    const FightEvent event = events_[delivered_++];
    Deliver(event);
  }
  DiscardEvents();
}

const std::string& FightLoop::AlertText(FightAlert alert) const {
  switch (alert) {
    case FightAlert::Round:
      return config_.roundText;
    case FightAlert::Fight:
      return config_.fightText;
    case FightAlert::FirstHit:
      return config_.firstHitText;
    case FightAlert::Combo:
      return config_.comboText;
    case FightAlert::Parry:
      return config_.parryText;
    case FightAlert::CounterHit:
      return config_.counterHitText;
    case FightAlert::Message:
      break;
  }
  return forcedMessage_;
}

void FightLoop::Deliver(const FightEvent& event) {
  if (!listener_) return;
  const Fighter* who = event.player == 1 || event.player == 2 ? &At(event.player) : nullptr;
  const Fighter& p1 = state_.fighters[0];
  const Fighter& p2 = state_.fighters[1];
  switch (event.kind) {
    case FightEvent::Kind::BattleBegin:
      listener_->OnBattleBegin(p1, p2);
      return;
    case FightEvent::Kind::RoundBegin:
      listener_->OnRoundBegin(event.value);
      return;
    case FightEvent::Kind::Alert: {
      // Taken while the listener runs: an alert it raises meanwhile makes its own.
      std::string message = std::move(alertRoom_);
      FillPlaceholders(AlertText(event.alert), event.round, event.value,
                       who ? &NameOf(*who) : nullptr, message);
      listener_->OnAlert(message, who);
      alertRoom_ = std::move(message);
      return;
    }
    case FightEvent::Kind::RoundEnd:
      if (who) listener_->OnRoundEnd(*who, At(3 - event.player));
      return;
    case FightEvent::Kind::TimeOver:
      listener_->OnTimeOver();
      return;
    case FightEvent::Kind::BattleEnd:
      if (who) listener_->OnBattleEnd(*who, At(3 - event.player));
      return;
    case FightEvent::Kind::LifeChanged:
      if (who) listener_->OnLifeChanged(*who);
      return;
    case FightEvent::Kind::Hit:
      if (who) listener_->OnHit(*who, At(3 - event.player), event.value);
      return;
    case FightEvent::Kind::Sound:
      listener_->OnSound(event.sound, who, event.round);
      return;
  }
}

std::string FightLoop::FillPlaceholders(std::string_view text, int round, int combo,
                                        const std::string* character) {
  std::string result;
  FillPlaceholders(text, round, combo, character, result);
  return result;
}

void FightLoop::FillPlaceholders(std::string_view text, int round, int combo,
                                 const std::string* character, std::string& out) {
  out.assign(text);
  if (out.find('%') == std::string::npos) return;
  ReplaceAll(out, "%round%", std::to_string(round));
  ReplaceAll(out, "%combo%", std::to_string(combo));
  if (character) ReplaceAll(out, "%character%", *character);
}

// ---- commands ----

bool FightLoop::ForceAlert(int player, std::string message) {
  if (player != 0) CheckPlayer(player);
  if (!state_.running) return false;
  forcedMessage_ = std::move(message);
  Alert(FightAlert::Message, player, player == 0 ? 0 : At(player).combo);
  DeliverEvents();
  return true;
}

bool FightLoop::ForceRoundWin(int player, bool perfect) {
  CheckPlayer(player);
  if (!BringRoundOn()) {
    DeliverEvents();
    return false;
  }
  Fighter& winner = At(player);
  Fighter& loser = At(3 - player);
  if (perfect) {
    SetLife(winner, winner.maxLife);
  } else if (winner.life == winner.maxLife) {
    SetLife(winner, std::max(1, winner.maxLife - std::max(1, winner.maxLife / 4)));
  }
  SetLife(loser, 0);
  EndRound(player - 1);
  DeliverEvents();
  return true;
}

bool FightLoop::ForceTimeOver() {
  if (!BringRoundOn()) {
    DeliverEvents();
    return false;
  }
  TimeOver();
  DeliverEvents();
  return true;
}

bool FightLoop::ForceBattleEnd(int player) {
  CheckPlayer(player);
  if (!state_.running) return false;
  EndBattle(player - 1);
  DeliverEvents();
  return true;
}

}  // namespace ringside
