/*
 * Plays a battle as a state machine: FixedStep counts down the intro and the pauses and hands
 * fighting steps to StepFight. There inputs become actions and positions, then both attacks are
 * judged and applied, and a knock-out or the clock leads through EndRound to the next round or,
 * after a last pause, to EndBattle. The Force commands enter the same path from outside. Listener
 * hooks run in the middle of it and may call back into the loop, so phase_ is read again after
 * some of them.
 */
#include "platform/framework/fight/FightLoop.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "platform/framework/fight/FightMove.h"

namespace ringside {

namespace {

constexpr float kMinGap = 0.6f;     // fighters never stand closer than this
// Neither 0 nor a player number: later hits no longer count as first, and TieBreakWinner treats it
// like a round without hits.
constexpr int kNobodyFirst = -1;    // the round's first hits were a trade
// A punch stuns 28, 26, then 24 steps as a combo grows. Punches thrown back to back land 25 steps
// apart, so after the third the target is free one step before the next one lands.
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
  // The negated comparison also refuses NaN, which would fail a plain "less than 0" test.
  if (!(setup.walkSpeed >= 0)) throw std::invalid_argument(who + "walkSpeed must not be negative");
}

void ReplaceAll(std::string& text, std::string_view key, std::string_view value) {
  // The search resumes after the inserted value, so a value containing the key, such as a fighter
  // named "%character%", is not expanded again and the loop ends.
  for (std::size_t at = text.find(key); at != std::string::npos;
       at = text.find(key, at + value.size())) {
    text.replace(at, key.size(), value);
  }
}

}  // namespace

FightLoop::FightLoop(const FightConfig& config, std::uint32_t seed)
    : config_(config), random_(seed) {
  if (config_.rounds < 1) throw std::invalid_argument("fight: rounds must be at least 1");
  if (config_.fixedStepRate < 1) {
    throw std::invalid_argument("fight: fixedStepRate must be at least 1");
  }
  // The difficulty comes from a stored setting: an odd value must not stop a battle.
  config_.difficulty = std::clamp(config_.difficulty, 0, 5);
  alertRoom_.reserve(64);  // the battle's alerts fit: none allocates
  roundSteps_ = config_.roundTime > 0 ? StepsFor(config_.roundTime) : 0;
  // 0 steps means no limit, so a positive time shorter than one step is raised to 1: 0.01 seconds
  // at 60 steps per second would floor to 0 and switch the limit off.
  if (config_.roundTime > 0 && roundSteps_ < 1) roundSteps_ = 1;
  fighters_[0].player = 1;
  fighters_[1].player = 2;
}

void FightLoop::SetListener(FightEvents* listener) { listener_ = listener; }

// Rounds down to whole steps: 0.75 seconds at 60 per second gives 45. Zero, negative and NaN times
// give 0.
int FightLoop::StepsFor(float seconds) const {
  if (!(seconds > 0)) return 0;
  return static_cast<int>(std::floor(seconds * static_cast<float>(config_.fixedStepRate)));
}

// Does not check player; callers run CheckPlayer first.
Fighter& FightLoop::At(int player) { return fighters_[player - 1]; }

const Fighter& FightLoop::fighter(int player) const {
  if (player != 1 && player != 2)
    throw std::out_of_range("fight: no player " + std::to_string(player));
  return fighters_[player - 1];
}

float FightLoop::roundTimeLeft() const {
  if (roundSteps_ == 0) return std::numeric_limits<float>::infinity();
  return static_cast<float>(roundStepsLeft_) / static_cast<float>(config_.fixedStepRate);
}

void FightLoop::SetComputer(int player, bool computer) {
  CheckPlayer(player);
  computer_[player - 1] = computer;
}

bool FightLoop::IsComputer(int player) const {
  CheckPlayer(player);
  return computer_[player - 1];
}

// Both setups are checked before anything changes, so a throw leaves a running battle as it was.
// Automatic play, skills and the outcome are reset here, so SetAuto, SetSkill and SetOutcome must
// come after Begin to count for the battle; the SetComputer flags are kept.
void FightLoop::Begin(const FighterSetup& p1, const FighterSetup& p2) {
  CheckSetup(p1, 1);
  CheckSetup(p2, 2);
  const FighterSetup* setups[2] = {&p1, &p2};
  for (int i = 0; i < 2; ++i) {
    Fighter fresh;
    fresh.player = i + 1;
    fresh.name = setups[i]->name;
    fresh.maxLife = setups[i]->maxLife;
    fresh.life = fresh.maxLife;
    fresh.attack = setups[i]->attack;
    fresh.defence = setups[i]->defence;
    fresh.walkSpeed = setups[i]->walkSpeed;
    fighters_[i] = std::move(fresh);
    skill_[static_cast<std::size_t>(i)] = -1;
    ai_[i].Reset(config_.difficulty);
  }
  running_ = true;
  paused_ = false;
  auto_ = false;
  outcome_ = 0;
  round_ = 0;
  battleWinner_ = 0;
  phase_ = Phase::Idle;
  if (listener_) listener_->OnBattleBegin(fighters_[0], fighters_[1]);
  BeginRound(1);
}

void FightLoop::BeginRound(int round) {
  round_ = round;
  // A start distance of 3 puts the fighters at -1.5 and +1.5; one wider than the stage puts them
  // at the walls.
  const float half = std::min(config_.startDistance, 2 * config_.stageHalfWidth) / 2;
  for (Fighter& f : fighters_) {
    f.position = f.player == 1 ? -half : half;
    f.facing = f.player == 1 ? 1 : -1;
    f.action = FighterAction::Idle;
    f.move = FighterMove::None;
    f.actionStep = 0;
    f.stunSteps = 0;
    f.moveHit = false;
    f.combo = 0;
    f.comboSteps = 0;
    f.hitsThisRound = 0;
  }
  for (std::size_t i = 0; i < 2; ++i) ai_[i].Reset(skill_[i] >= 0 ? skill_[i] : config_.difficulty);
  firstHitter_ = 0;
  roundStepsLeft_ = roundSteps_;
  // Set before the refill and the hooks below, so that a listener forcing a round end from them
  // acts on this round.
  phase_ = Phase::RoundIntro;
  phaseSteps_ = StepsFor(config_.roundIntroTime);
  // Life refills between rounds.
  for (Fighter& f : fighters_) SetLife(f, f.maxLife);
  if (listener_) listener_->OnRoundBegin(round);
  Alert(config_.roundText, nullptr, 0);
  // An intro shorter than one step goes straight to the fight, unless a hook above has already
  // moved the phase on.
  if (phaseSteps_ <= 0 && phase_ == Phase::RoundIntro) StartFight();
}

void FightLoop::StartFight() {
  phase_ = Phase::Fighting;
  Alert(config_.fightText, nullptr, 0);
}

// A pause of n steps ends on the nth call: after a 90 step intro, the 90th call starts the fight
// but moves nobody yet.
void FightLoop::FixedStep(const FightInput& p1, const FightInput& p2) {
  if (!running_ || paused_) return;
  switch (phase_) {
    case Phase::RoundIntro:
      if (--phaseSteps_ <= 0) StartFight();
      return;
    case Phase::Fighting:
      StepFight(p1, p2);
      return;
    case Phase::RoundOver:
      if (--phaseSteps_ <= 0) BeginRound(round_ + 1);
      return;
    case Phase::BattleOver:
      if (--phaseSteps_ <= 0) EndBattle(battleWinner_ - 1);
      return;
    case Phase::Idle:
    case Phase::Ended:
      return;
  }
}

void FightLoop::StepFight(const FightInput& p1, const FightInput& p2) {
  Fighter& a = fighters_[0];
  Fighter& b = fighters_[1];
  FightInput input[2] = {p1, p2};
  // Both computers decide before either fighter acts, so neither sees the other's choice for this
  // step. They draw from the one random source in player order, and changing that order changes
  // the battle a seed produces.
  for (int i = 0; i < 2; ++i) {
    if (auto_ || computer_[i]) input[i] = ai_[i].Think(fighters_[i], fighters_[1 - i], random_);
  }
  for (Fighter& f : fighters_) {
    // Counted down before hits are judged: with a window of 45 steps, a hit 44 steps after the
    // last one extends the combo and one 45 steps after starts a new one.
    if (f.comboSteps > 0 && --f.comboSteps == 0) f.combo = 0;
  }

  Act(a, b, input[0]);
  Act(b, a, input[1]);
  KeepApart();

  // Both attacks are judged on the same positions, so a trade hits both.
  const HitResult hitOnB = CheckHit(a, b);
  const HitResult hitOnA = CheckHit(b, a);
  // Two first hits in the same step are both first hits, and neither fighter is ahead.
  const bool firstTrade = firstHitter_ == 0 && hitOnB.connected && !hitOnB.blocked &&
                          hitOnA.connected && !hitOnA.blocked;
  if (hitOnB.connected) ApplyHit(a, b, hitOnB);
  // The hooks raised by the hit may have ended the round or the battle; the rest of this step must
  // not act on it then.
  if (phase_ != Phase::Fighting) return;
  // The first ApplyHit has just recorded player 1. Clearing that lets the second one raise its own
  // first hit alert before the trade is recorded.
  if (firstTrade) firstHitter_ = 0;
  if (hitOnA.connected) ApplyHit(b, a, hitOnA);
  if (phase_ != Phase::Fighting) return;
  if (firstTrade) firstHitter_ = kNobodyFirst;
  KeepApart();

  if (a.life == 0 || b.life == 0) {
    const int winner = a.life > 0 ? 0 : b.life > 0 ? 1 : TieBreakWinner();
    EndRound(winner);
    return;
  }
  // Reached only when both fighters still stand, so a knock-out on the last step counts as a
  // knock-out and not as time over.
  if (roundSteps_ > 0 && --roundStepsLeft_ <= 0) TimeOver();
}

// Moves one fighter on by a step. A fighter in stun or in an attack ignores its input; on the step
// it comes free, it falls through and acts on the input at once.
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
      // The step that starts a move is step 1, so a punch of 8 + 3 + 14 = 25 steps can hit on
      // steps 9 to 11 and frees the fighter on the 26th.
      if (++self.actionStep <= FightMove::For(self.move).total()) return;
      self.action = FighterAction::Idle;
      self.move = FighterMove::None;
      break;
    default:
      break;
  }

  self.facing = opponent.position >= self.position ? 1 : -1;
  // Special wins over attack, and both win over block. Since the buttons are read as held, keeping
  // one down starts the move again as soon as the last has ended.
  if (input.special || input.attack) {
    self.action = FighterAction::Attack;
    self.move = input.special ? FighterMove::Special : FighterMove::Punch;
    self.actionStep = 1;
    self.moveHit = false;
    return;
  }
  if (input.block) {
    self.action = FighterAction::Block;
    return;
  }
  // Only the sign counts, so a larger value walks no faster. A speed of 3 at 60 steps per second
  // moves 0.05 per step.
  const int direction = input.horizontal > 0 ? 1 : input.horizontal < 0 ? -1 : 0;
  self.action = direction != 0 ? FighterAction::Walk : FighterAction::Idle;
  self.position +=
      static_cast<float>(direction) * self.walkSpeed / static_cast<float>(config_.fixedStepRate);
}

// Restores the spacing, the walls and the facing after movement or pushback. Equal positions count
// player 1 as the left fighter.
void FightLoop::KeepApart() {
  Fighter& a = fighters_[0];
  Fighter& b = fighters_[1];
  const bool aLeft = a.position <= b.position;
  float& left = aLeft ? a.position : b.position;
  float& right = aLeft ? b.position : a.position;
  const float wall = config_.stageHalfWidth;
  // Limited by the half width so that both fighters still fit between the walls of a very narrow
  // stage.
  const float gap = std::min(kMinGap, wall);
  if (right - left < gap) {
    const float middle = (left + right) / 2;
    left = middle - gap / 2;
    right = middle + gap / 2;
  }
  if (left < -wall) {
    left = -wall;
    right = std::max(right, left + gap);
  }
  // The wall wins over the even split above: with a wall at 5, fighters at 4.8 and 5.0 are first
  // spread to 4.6 and 5.2, then end at 4.4 and 5.0.
  if (right > wall) {
    right = wall;
    left = std::min(left, right - gap);
  }
  a.facing = b.position >= a.position ? 1 : -1;
  b.facing = -a.facing;
}

// Only judges and changes nothing, which lets StepFight evaluate both attacks before applying
// either. Facing needs no test, because KeepApart has just turned the fighters toward each other.
FightLoop::HitResult FightLoop::CheckHit(const Fighter& attacker, const Fighter& target) const {
  HitResult hit;
  if (attacker.action != FighterAction::Attack || attacker.moveHit) return hit;
  if (target.action == FighterAction::Down) return hit;
  const FightMove move = FightMove::For(attacker.move);
  if (!move.IsActiveAt(attacker.actionStep)) return hit;
  if (std::fabs(target.position - attacker.position) > move.range) return hit;
  hit.connected = true;
  hit.move = attacker.move;
  hit.blocked = target.action == FighterAction::Block || target.action == FighterAction::BlockStun;
  const long long damage =
      static_cast<long long>(move.damage) * attacker.attack / std::max(1, target.defence);
  // The product is taken in 64 bits and the division drops fractions: 50 * 150 / 200 gives 37. An
  // unblocked hit costs at least 1 life, even with an attack of 0.
  hit.damage = hit.blocked ? 0 : static_cast<int>(std::clamp<long long>(damage, 1, 1 << 30));
  return hit;
}

void FightLoop::ApplyHit(Fighter& attacker, Fighter& target, const HitResult& hit) {
  // Looked up from the hit, since in a trade attacker.move may already be None, for which For
  // returns the punch.
  const FightMove move = FightMove::For(hit.move);
  // Limits the attack to one hit, although it stays active for several steps.
  attacker.moveHit = true;
  if (hit.blocked) {
    target.action = FighterAction::BlockStun;
    target.stunSteps = move.blockStun;
    target.position += static_cast<float>(attacker.facing) * move.pushback / 2;
    return;
  }
  target.action = FighterAction::HitStun;
  target.move = FighterMove::None;
  // Being hit ends the target's own combo; a blocked hit, which returned above, does not.
  target.combo = 0;
  target.comboSteps = 0;
  target.position += static_cast<float>(attacker.facing) * move.pushback;

  attacker.combo = attacker.comboSteps > 0 ? attacker.combo + 1 : 1;
  // Each further hit of a combo stuns less, so a defending fighter gets out after a few.
  target.stunSteps =
      std::max(move.blockStun, move.hitStun - kComboStunDecay * (attacker.combo - 1));
  attacker.comboSteps = std::max(1, StepsFor(config_.comboWindow));
  ++attacker.hitsThisRound;
  const int combo = attacker.combo;
  const bool firstHit = firstHitter_ == 0;
  if (firstHit) firstHitter_ = attacker.player;

  const int life = std::max(0, target.life - hit.damage);
  if (listener_) listener_->OnHit(attacker, target, hit.damage);
  SetLife(target, life);
  if (firstHit) Alert(config_.firstHitText, &attacker, combo);
  if (combo >= 2) Alert(config_.comboText, &attacker, combo);
}

void FightLoop::TimeOver() {
  // ForceTimeOver can arrive with time left, so the clock is emptied before the listener hears of
  // it.
  roundStepsLeft_ = 0;
  phase_ = Phase::RoundOver;
  phaseSteps_ = StepsFor(config_.roundEndTime);
  if (listener_) listener_->OnTimeOver();
  if (!running_ || phase_ != Phase::RoundOver) return;  // the listener moved the battle on
  const Fighter& a = fighters_[0];
  const Fighter& b = fighters_[1];
  EndRound(a.life > b.life ? 0 : b.life > a.life ? 1 : TieBreakWinner());
}

// Returns an index into fighters_, not a player number: 0 for player 1, 1 for player 2.
int FightLoop::TieBreakWinner() const { return firstHitter_ > 0 ? firstHitter_ - 1 : 1; }

void FightLoop::SetSkill(int player, int difficulty) {
  CheckPlayer(player);
  const auto i = static_cast<std::size_t>(player - 1);
  skill_[i] = difficulty < 0 ? -1 : std::clamp(difficulty, 0, 5);
  ai_[i].Reset(skill_[i] >= 0 ? skill_[i] : config_.difficulty);
}

void FightLoop::SetOutcome(int player) {
  if (player != 0) CheckPlayer(player);
  outcome_ = player;
}

// Takes a fighter index. With an outcome set, only a round that would decide the match for the
// wrong side changes hands. With 3 rounds and player 2 chosen, player 1 keeps a first win, but its
// second goes to player 2 and the score becomes 1 to 1.
void FightLoop::EndRound(int winner) {
  if (outcome_ != 0 && winner != outcome_ - 1 &&
      IsMatchWon(fighters_[winner].roundsWon + 1, config_.rounds)) {
    // The match is the other player's: this round is theirs, as a knock-out.
    winner = outcome_ - 1;
    // The new winner may have been knocked out; it gets 1 life so that only the loser goes Down
    // below.
    if (fighters_[winner].life == 0) SetLife(fighters_[winner], 1);
    SetLife(fighters_[1 - winner], 0);
  }
  Fighter& w = fighters_[winner];
  Fighter& l = fighters_[1 - winner];
  ++w.roundsWon;
  for (Fighter& f : fighters_) {
    f.action = f.life == 0 ? FighterAction::Down : FighterAction::Idle;
    f.move = FighterMove::None;
    f.stunSteps = 0;
  }
  if (IsMatchWon(w.roundsWon, config_.rounds)) {
    phase_ = Phase::BattleOver;
    phaseSteps_ = StepsFor(config_.battleEndTime);
    battleWinner_ = w.player;
  } else {
    phase_ = Phase::RoundOver;
    phaseSteps_ = StepsFor(config_.roundEndTime);
  }
  if (listener_) listener_->OnRoundEnd(w, l);
}

void FightLoop::EndBattle(int winner) {
  // All state is final before the hook, which comes last, so a battle begun from inside it is not
  // overwritten here.
  running_ = false;
  auto_ = false;
  phase_ = Phase::Ended;
  if (listener_) listener_->OnBattleEnd(fighters_[winner], fighters_[1 - winner]);
}

// Makes sure there is a round to end: during the pause between rounds it begins the next one. It
// refuses once the match is decided, even though the battle still runs until its last pause is
// over.
bool FightLoop::BringRoundOn() {
  if (!running_) return false;
  if (phase_ == Phase::RoundOver) BeginRound(round_ + 1);
  return phase_ == Phase::RoundIntro || phase_ == Phase::Fighting;
}

void FightLoop::Alert(std::string_view text, const Fighter* who, int combo) {
  if (!listener_) return;
  // Taken while the listener runs: an alert it raises meanwhile makes its own.
  std::string message = std::move(alertRoom_);
  FillPlaceholders(text, round_, combo, who, message);
  listener_->OnAlert(message, who);
  alertRoom_ = std::move(message);
}

void FightLoop::SetLife(Fighter& fighter, int life) {
  // Unchanged life raises no event, so refilling a fighter that is already full stays silent.
  if (fighter.life == life) return;
  fighter.life = life;
  if (listener_) listener_->OnLifeChanged(fighter);
}

std::string FightLoop::FillPlaceholders(std::string_view text, int round, int combo,
                                        const Fighter* character) {
  std::string result;
  FillPlaceholders(text, round, combo, character, result);
  return result;
}

void FightLoop::FillPlaceholders(std::string_view text, int round, int combo,
                                 const Fighter* character, std::string& out) {
  out.assign(text);
  // Text without a percent sign skips the number conversions and searches.
  if (out.find('%') == std::string::npos) return;
  ReplaceAll(out, "%round%", std::to_string(round));
  ReplaceAll(out, "%combo%", std::to_string(combo));
  // Filled last, so a name that contains "%round%" or "%combo%" is shown as it is. Without a
  // character the placeholder stays in the text.
  if (character) ReplaceAll(out, "%character%", character->name);
}

bool FightLoop::ForceAlert(int player, std::string message) {
  if (player != 0) CheckPlayer(player);
  if (!running_) return false;
  const Fighter* who = player == 0 ? nullptr : &fighters_[player - 1];
  Alert(message, who, who ? who->combo : 0);
  return true;
}

bool FightLoop::ForceRoundWin(int player, bool perfect) {
  CheckPlayer(player);
  if (!BringRoundOn()) return false;
  Fighter& winner = At(player);
  Fighter& loser = At(3 - player);
  if (perfect) {
    SetLife(winner, winner.maxLife);
  } else if (winner.life == winner.maxLife) {
    // A win that is not perfect takes a quarter off a full life bar: 1000 becomes 750. The inner
    // bound takes at least 1 from small bars, the outer one keeps the winner above 0.
    SetLife(winner, std::max(1, winner.maxLife - std::max(1, winner.maxLife / 4)));
  }
  SetLife(loser, 0);
  // A set outcome still applies in EndRound, so a deciding round can go to the other player.
  EndRound(player - 1);
  return true;
}

bool FightLoop::ForceTimeOver() {
  if (!BringRoundOn()) return false;
  TimeOver();
  return true;
}

bool FightLoop::ForceBattleEnd(int player) {
  CheckPlayer(player);
  if (!running_) return false;
  // Skips EndRound, so roundsWon stays as it was and OnRoundEnd is not raised.
  EndBattle(player - 1);
  return true;
}

}  // namespace ringside
