/*
 * Runs a two-fighter battle in fixed steps. Begin starts it, and Step then moves it by
 * state_.phase from the round intro through the fighting to the round's end, and on to the next
 * round or the battle's end. A fighting step gathers both inputs, records them, lets both fighters
 * act, judges both attacks on the same positions and then applies the contacts. What changes
 * during a fight lives in state_, which can be hashed and restored whole; the config and the kits
 * stay outside it. Happenings are queued in events_ and reach the listener after the step.
 */
#include "platform/framework/fight/FightLoop.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "platform/framework/fight/FightHash.h"

namespace ringside {

namespace {

constexpr int kBroken = -1;  // breakSteps of a fighter who has broken the throw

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
  // Written as a negated comparison so that a NaN speed is refused too.
  if (!(setup.walkSpeed >= 0)) throw std::invalid_argument(who + "walkSpeed must not be negative");
}

// The search goes on after the inserted text, so a value that contains the key is not expanded
// again, which would never end. The key must not be empty.
void ReplaceAll(std::string& text, std::string_view key, std::string_view value) {
  for (std::size_t at = text.find(key); at != std::string::npos;
       at = text.find(key, at + value.size())) {
    text.replace(at, key.size(), value);
  }
}

int Subunits(float units) { return static_cast<int>(std::lround(units * kFightUnit)); }

int Sign(int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// The direction a packed input holds, seen from a fighter facing `facing`: forward +1.
int ForwardOf(std::uint16_t bits, int facing) {
  return FightInput::Unpack(bits).horizontal * facing;
}
int VerticalOf(std::uint16_t bits) { return FightInput::Unpack(bits).vertical; }

constexpr std::uint16_t kAttackButtons = FightInput::kLightPunch | FightInput::kHeavyPunch |
                                         FightInput::kLightKick | FightInput::kHeavyKick;

// Light punch and light kick together stand for the throw button; both have to be in the same
// step's bits.
bool WantsThrow(std::uint16_t buttons) {
  return (buttons & FightInput::kGrab) ||
         ((buttons & FightInput::kLightPunch) && (buttons & FightInput::kLightKick));
}

// Stages of a motion, each a set of directions as a numpad digit (6 forward, 2 down).
struct MotionShape {
  // How many entries of sets count, oldest first. A stage is met by any one of its digits, so a
  // quarter circle may begin on 2 or on 3.
  int stages;
  const char* sets[3];
};
MotionShape ShapeOf(MoveMotion motion) {
  switch (motion) {
    case MoveMotion::QuarterForward:
      return {2, {"23", "6", ""}};
    case MoveMotion::QuarterBack:
      return {2, {"21", "4", ""}};
    case MoveMotion::DragonPunch:
      return {3, {"6", "23", "36"}};
    default:
      return {0, {"", "", ""}};
  }
}

// Facing left (-1) with left and down held gives f = 1 and v = -1, so 5 + 1 - 3 = 3: down-forward,
// as it would be for a fighter facing right who holds right and down.
int NumpadOf(std::uint16_t bits, int facing) {
  const int f = ForwardOf(bits, facing), v = VerticalOf(bits);
  return 5 + f + 3 * v;  // 1 2 3 down, 4 5 6 level, 7 8 9 up
}

bool InSet(int digit, const char* set) {
  for (; *set; ++set)
    if (*set - '0' == digit) return true;
  return false;
}

}  // namespace

// Rounds and step rate are refused when below 1, since the match and every duration rest on them.
// Negative stage sizes become 0. Kits are built from the setups in place, so kit() has an answer
// before Begin.
FightLoop::FightLoop(const FightConfig& config, std::uint32_t seed) : config_(config) {
  if (config_.rounds < 1) throw std::invalid_argument("fight: rounds must be at least 1");
  if (config_.fixedStepRate < 1) {
    throw std::invalid_argument("fight: fixedStepRate must be at least 1");
  }
  // The difficulty comes from a stored setting: an odd value must not stop a battle.
  config_.difficulty = std::clamp(config_.difficulty, 0, 5);
  if (config_.training) config_.roundTime = 0;
  alertRoom_.reserve(64);  // the battle's alerts fit: none allocates
  roundSteps_ = config_.roundTime > 0 ? StepsFor(config_.roundTime) : 0;
  // A positive limit shorter than a step must not round down to 0, which means no limit: 0.01 s at
  // 60 steps a second is 0.6, floored to 0, then raised to 1.
  if (config_.roundTime > 0 && roundSteps_ < 1) roundSteps_ = 1;
  stageHalfWidth_ = std::max(0, Subunits(config_.stageHalfWidth));
  startDistance_ = std::max(0, Subunits(config_.startDistance));
  state_.random.Seed(seed);
  state_.fighters[0].player = 1;
  state_.fighters[1].player = 2;
  for (int p = 1; p <= 2; ++p)
    kits_[static_cast<std::size_t>(p - 1)] =
        FighterKit::Build(setups_[static_cast<std::size_t>(p - 1)], config_.fixedStepRate);
}

// The loop keeps the bare pointer and does not own it: the listener has to outlive its use here,
// or be replaced by null, which turns the hooks off.
void FightLoop::SetListener(FightEvents* listener) { listener_ = listener; }

// Rounds down: 1.5 s at 60 steps a second is 90 steps. Zero, negative and NaN times all give 0.
int FightLoop::StepsFor(float seconds) const {
  if (!(seconds > 0)) return 0;
  return static_cast<int>(std::floor(seconds * static_cast<float>(config_.fixedStepRate)));
}

// No range check: the player must be 1 or 2, so public entry points call CheckPlayer before
// passing a caller's number here.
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

const FighterKit& FightLoop::kit(int player) const {
  if (player != 1 && player != 2)
    throw std::out_of_range("fight: no player " + std::to_string(player));
  return kits_[static_cast<std::size_t>(player - 1)];
}

// Null for -1 (no move) and -2 (a jump's attack already spent), so callers can test the result
// instead of knowing the codes.
const FightMove* FightLoop::CurrentMove(const Fighter& f) const {
  const FighterKit& k = KitOf(f);
  if (f.move < 0 || f.move >= static_cast<int>(k.moves.size())) return nullptr;
  return &k.moves[static_cast<std::size_t>(f.move)];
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

// Works on the caller's ai and random, not those in state_, so asking for an input leaves the
// battle and its checksum as they were.
FightInput FightLoop::ComputerInput(FightAi& ai, int player, FightRandom& random) const {
  CheckPlayer(player);
  const auto i = static_cast<std::size_t>(player - 1);
  return ai.Think(state_.fighters[i], state_.fighters[1 - i], kits_[i], kits_[1 - i], config_.rules,
                  random);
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
  // Built into a local before any member changes, so a setup that is refused leaves the battle in
  // progress as it was.
  std::array<FighterKit, 2> kits{FighterKit::Build(p1, config_.fixedStepRate),
                                 FighterKit::Build(p2, config_.fixedStepRate)};
  DiscardEvents();
  setups_ = {p1, p2};
  kits_ = std::move(kits);
  for (std::size_t i = 0; i < 2; ++i) {
    Fighter fresh;
    fresh.player = static_cast<int>(i) + 1;
    fresh.maxLife = setups_[i].maxLife;
    fresh.life = fresh.maxLife;
    fresh.attack = setups_[i].attack;
    fresh.defence = setups_[i].defence;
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
  state_.lastAttacker = 0;
  state_.lastMove = -1;
  state_.lastResult = 0;
  state_.advantageKnown = 0;
  Raise(FightEvent::Kind::BattleBegin, 0);
  BeginRound(1);
  DeliverEvents();
}

// Clears everything but the fields copied here, so input history, buffered presses, stuns and
// combos do not leak into the next round. A new field that must outlive a round has to be added to
// this list.
void FightLoop::ResetFighter(Fighter& f, int x, int facing) {
  Fighter fresh;
  fresh.player = f.player;
  fresh.life = f.life;
  fresh.maxLife = f.maxLife;
  fresh.roundsWon = f.roundsWon;
  fresh.attack = f.attack;
  fresh.defence = f.defence;
  fresh.position = x;
  fresh.facing = facing;
  f = fresh;
}

void FightLoop::BeginRound(int round) {
  state_.round = round;
  // The start distance is cut to the stage's full width before it is split: 3 units apart puts the
  // fighters 1.5 units either side of the centre.
  const int half = std::min(startDistance_, 2 * stageHalfWidth_) / 2;
  for (Fighter& f : state_.fighters)
    ResetFighter(f, f.player == 1 ? -half : half, f.player == 1 ? 1 : -1);
  // A player's own skill of 0 or more wins over the configured difficulty; -1 means none was set.
  for (std::size_t i = 0; i < 2; ++i)
    state_.ai[i].Reset(state_.skill[i] >= 0 ? state_.skill[i] : config_.difficulty);
  state_.firstHitter = 0;
  state_.hitStop = 0;
  state_.roundStepsLeft = roundSteps_;
  state_.phase = Phase::RoundIntro;
  state_.phaseSteps = StepsFor(config_.roundIntroTime);
  // Life refills between rounds.
  for (Fighter& f : state_.fighters) SetLife(f, f.maxLife);
  Raise(FightEvent::Kind::RoundBegin, 0, round);
  Alert(FightAlert::Round, 0, 0);
  Sound(FightSound::RoundCall, 0);
  // With no intro time the fight call comes in the same step as the round call, instead of one
  // step later.
  if (state_.phaseSteps <= 0 && state_.phase == Phase::RoundIntro) StartFight();
}

void FightLoop::StartFight() {
  state_.phase = Phase::Fighting;
  Alert(FightAlert::Fight, 0, 0);
}

// Step raises events without handing them out, and the next Step drops what is still there. Use
// this call when a listener should hear them.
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
      // An intro of 90 steps starts the fight on its 90th, and the fighters first act on the step
      // after. Inputs outside Phase::Fighting are ignored and do not enter the history.
      if (--state_.phaseSteps <= 0) StartFight();
      return;
    case Phase::Fighting:
      StepFight(p1, p2);
      return;
    case Phase::RoundOver:
      if (--state_.phaseSteps <= 0) BeginRound(state_.round + 1);
      return;
    case Phase::BattleOver:
      // battleWinner counts players from 1, while EndBattle takes an index from 0.
      if (--state_.phaseSteps <= 0) EndBattle(state_.battleWinner - 1);
      return;
    case Phase::Idle:
    case Phase::Ended:
      return;
  }
}

// ---- one step of fighting ----

void FightLoop::StepFight(const FightInput& p1, const FightInput& p2) {
  Fighter& a = state_.fighters[0];
  Fighter& b = state_.fighters[1];
  FightInput input[2] = {p1, p2};
  // Both computers think before either fighter moves, so neither sees the other's step. They draw
  // from the same state_.random, player 1 first; changing that order changes every seeded fight
  // between computers.
  for (std::size_t i = 0; i < 2; ++i) {
    if (state_.automatic || state_.computer[i])
      input[i] = state_.ai[i].Think(state_.fighters[i], state_.fighters[1 - i], kits_[i],
                                    kits_[1 - i], config_.rules, state_.random);
  }
  Record(a, input[0]);
  Record(b, input[1]);
  // A hit freezes both fighters for a moment; presses made meanwhile are kept.
  if (state_.hitStop > 0) {
    --state_.hitStop;
    return;
  }

  Act(a, b, input[0]);
  Act(b, a, input[1]);
  KeepApart();

  // Both attacks are judged on the same positions, so a trade hits both. A strike that
  // lands stops a throw that meets it in the same step.
  const Contact onB = Check(a, b);
  const Contact onA = Check(b, a);
  using Kind = Contact::Kind;
  // Two grabs in one step cancel out as a broken throw, with nobody hurt.
  if (onB.kind == Kind::Grab && onA.kind == Kind::Grab) {
    BreakThrow(a, b);
  } else {
    // Two first hits in the same step are both first hits, and neither fighter is ahead.
    const bool firstTrade =
        state_.firstHitter == 0 && onB.kind == Kind::Hit && onA.kind == Kind::Hit;
    // Strikes go first and grabs after, if the grabber is still attacking. When a grabs while b's
    // punch lands, a is already in HitStun by the time its grab comes up, so the throw is lost.
    if (onB.kind != Kind::Grab) Apply(a, b, onB);
    // Put back to 0 so that the second Land also counts as a first hit. The -1 set afterwards
    // marks the honour as shared, and TieBreakWinner then gives neither an edge for it.
    if (firstTrade) state_.firstHitter = 0;
    if (onA.kind != Kind::Grab) Apply(b, a, onA);
    if (firstTrade) state_.firstHitter = -1;
    if (onB.kind == Kind::Grab && a.action == FighterAction::Attack) Apply(a, b, onB);
    if (onA.kind == Kind::Grab && b.action == FighterAction::Attack) Apply(b, a, onA);
  }
  KeepApart();
  // Hit stop returns before this point, so a visual effect does not run down while the fighters
  // are frozen.
  for (Fighter& f : state_.fighters)
    if (f.effectSteps > 0 && --f.effectSteps == 0) f.effect = 0;
  TrackAdvantage();

  if (config_.training) {
    // Practice goes on: life comes back once a combo is over.
    for (Fighter& f : state_.fighters)
      if (f.IsFree() && f.life < f.maxLife) SetLife(f, f.maxLife);
    return;
  }
  if (a.life == 0 || b.life == 0) {
    // With both at 0 life the tie-break names the winner; otherwise it is the one still standing.
    const int winner = a.life > 0 ? 0 : b.life > 0 ? 1 : TieBreakWinner();
    Sound(FightSound::KnockOut, 0);
    EndRound(winner);
    return;
  }
  // The round clock also stands still during hit stop, which returned earlier. Running out here
  // comes after the knock-out test, so a knock-out on the last step is not a time over.
  if (roundSteps_ > 0 && --state_.roundStepsLeft <= 0) TimeOver();
}

// Writes the step into a ring whose newest entry is at historyAt, and keeps the timers that depend
// on presses. Both fighters are recorded before either acts, so Act sees this step's input as
// InputAgo(0).
void FightLoop::Record(Fighter& self, const FightInput& input) {
  const std::uint16_t bits = input.Pack();
  const std::uint16_t before = self.history[static_cast<std::size_t>(self.historyAt)];
  self.historyAt = (self.historyAt + 1) % Fighter::kHistory;
  self.history[static_cast<std::size_t>(self.historyAt)] = bits;
  const FightRules& rules = config_.rules;
  // A frozen step (hit stop) runs no timer: what was pressed before it still counts after.
  const bool frozen = state_.hitStop > 0;
  if (!frozen) {
    if (self.parrySteps > 0) --self.parrySteps;
    if (self.invulnerable > 0) --self.invulnerable;
  }
  // A parry needs block to go down anew; holding it does not reopen the window. Set after the
  // countdown above, so the pressing step itself has the full window.
  if (input.block && !(before & FightInput::kBlock)) self.parrySteps = rules.parryWindow;
  // Unlike block, attack buttons are not compared with the step before: a button reported on
  // several steps refreshes the buffer on each of them.
  const auto pressed = static_cast<std::uint16_t>(bits & (kAttackButtons | FightInput::kGrab));
  if (pressed) {
    self.buffered = pressed;
    self.bufferSteps = rules.bufferSteps;
    self.bufferAge = 0;
  } else {
    // Counts frozen steps too, because the history also grows on them. InputAgo(bufferAge)
    // therefore goes on pointing at the step of the press, where Choose and Entered read the
    // direction.
    ++self.bufferAge;
    if (!frozen && self.bufferSteps > 0 && --self.bufferSteps == 0) self.buffered = 0;
  }
  // A break counts while breakSteps is above 0. At 0 the window has closed, and a late press
  // changes nothing.
  if (self.action == FighterAction::Thrown && self.breakSteps > 0 && WantsThrow(pressed))
    self.breakSteps = kBroken;
}

void FightLoop::Free(Fighter& self) {
  self.action = FighterAction::Idle;
  self.move = -1;
  self.actionStep = 0;
  self.actionSteps = 0;
  self.moveHit = 0;
  self.crouching = 0;
}

// Puts a fighter into a timed action without a move: stuns, but also jump start, dash and landing.
// A length of 3 sits out three calls of Act and decides again in the fourth. Clearing move also
// ends the attack it was making.
void FightLoop::StartStun(Fighter& self, FighterAction action, int steps) {
  self.action = action;
  self.move = -1;
  self.actionStep = 0;
  self.actionSteps = std::max(1, steps);
  self.moveHit = 0;
}

// The index must be valid for this fighter's kit. An airborne fighter stays in Air, so its jump
// arc carries on under the attack. The buffer is emptied so that one press does not start two
// moves.
void FightLoop::StartMove(Fighter& self, int move) {
  const FightMove& m = KitOf(self).moves[static_cast<std::size_t>(move)];
  if (self.action != FighterAction::Air) self.action = FighterAction::Attack;
  self.move = move;
  self.actionStep = 1;
  self.actionSteps = m.total();
  self.moveHit = 0;
  self.buffered = 0;
  self.bufferSteps = 0;
  self.guard = 0;
  self.crouching = m.stance == MoveStance::Crouch;
  if (self.action == FighterAction::Air) self.actionStep = 1;
  if (m.invulnerable > 0) self.invulnerable = m.invulnerable;
  Sound(FightSound::Whiff, self.player);
}

// Whether the motion was finished by the step `ago` back, the step of the button press. For
// QuarterForward with 6, 3, 2 read newest first, 6 meets the last stage and 3 the first, so it is
// entered after two steps. A motion without stages counts as entered.
bool FightLoop::Entered(const Fighter& self, MoveMotion motion, int ago) const {
  const FightRules& rules = config_.rules;
  const MotionShape shape = ShapeOf(motion);
  // Each stage met in order, going back from the newest: the last one first.
  int stage = shape.stages - 1;
  for (int back = 0; back < rules.motionSteps && stage >= 0; ++back) {
    const int digit = NumpadOf(self.InputAgo(ago + back), self.facing);
    // Steps that do not fit are passed over, so repeated or stray directions between two stages do
    // no harm within motionSteps.
    if (!InSet(digit, shape.sets[stage])) continue;
    // The last direction must be fresh when the button comes: found more than motionFinish steps
    // before it, the motion is stale.
    if (stage == shape.stages - 1 && back > rules.motionFinish) return false;
    --stage;
  }
  return stage < 0;
}

// Picks the move for the buttons pressed, or -1. For each button it tries motions first, then
// forward or back, then the plain move; a button that yields nothing passes to the next weaker
// one.
int FightLoop::Choose(const Fighter& self, std::uint16_t buttons, MoveStance stance) const {
  const FighterKit& kit = KitOf(self);
  // The strongest button pressed decides.
  static constexpr MoveButton kOrder[] = {MoveButton::HeavyPunch, MoveButton::HeavyKick,
                                          MoveButton::LightPunch, MoveButton::LightKick};
  static constexpr std::uint16_t kBits[] = {FightInput::kHeavyPunch, FightInput::kHeavyKick,
                                            FightInput::kLightPunch, FightInput::kLightKick};
  // Directions are read at the press, not now, so a buffered move comes out as entered even when
  // the stick has since moved on.
  const int ago = self.bufferAge;
  const int forward = ForwardOf(self.InputAgo(ago), self.facing);
  for (std::size_t b = 0; b < 4; ++b) {
    if (!(buttons & kBits[b])) continue;
    if (stance != MoveStance::Air) {
      // Forward, down, down-forward, forward satisfies both DragonPunch and QuarterForward; trying
      // DragonPunch first settles it.
      for (MoveMotion motion :
           {MoveMotion::DragonPunch, MoveMotion::QuarterForward, MoveMotion::QuarterBack}) {
        if (!Entered(self, motion, ago)) continue;
        int move = kit.Find(kOrder[b], MoveStance::Stand, motion);
        // Motion moves are found in either ground stance: a DragonPunch may end on down-forward,
        // when the fighter already counts as crouching.
        if (move < 0) move = kit.Find(kOrder[b], MoveStance::Crouch, motion);
        if (move >= 0) return move;
      }
      if (stance == MoveStance::Stand && forward != 0) {
        const int move =
            kit.Find(kOrder[b], stance, forward > 0 ? MoveMotion::Forward : MoveMotion::Back);
        if (move >= 0) return move;
      }
    }
    int move = kit.Find(kOrder[b], stance, MoveMotion::None);
    // A crouching fighter without a crouching version uses the standing one. In the air there is
    // no such fallback.
    if (move < 0 && stance == MoveStance::Crouch)
      move = kit.Find(kOrder[b], MoveStance::Stand, MoveMotion::None);
    if (move >= 0) return move;
  }
  return -1;
}

// Starts the buffered move if there is one. On failure the buffer stays, so a press made too early
// is tried again on later steps until bufferSteps runs out.
bool FightLoop::TryAttack(Fighter& self, MoveStance stance, bool cancel) {
  if (self.bufferSteps <= 0) return false;
  const auto buttons = static_cast<std::uint16_t>(self.buffered);
  const FighterKit& kit = KitOf(self);
  int move = -1;
  if (stance != MoveStance::Air && WantsThrow(buttons)) {
    // A command throw on its motion, else the plain throw.
    for (MoveMotion motion :
         {MoveMotion::DragonPunch, MoveMotion::QuarterForward, MoveMotion::QuarterBack})
      if (move < 0 && Entered(self, motion, self.bufferAge))
        move = kit.Find(MoveButton::Throw, MoveStance::Stand, motion);
    if (move < 0) move = kit.Find(MoveButton::Throw, MoveStance::Stand, MoveMotion::None);
  }
  // Without a throw in the kit, light punch and light kick together still give an attack: light
  // punch, the first of the two in Choose's order.
  if (move < 0) move = Choose(self, buttons & kAttackButtons, stance);
  if (move < 0) return false;
  if (cancel) {
    // Read before StartMove replaces self.move. A move missing from the list is refused here but
    // stays buffered, and may come out once the fighter is free.
    const std::vector<int>& allowed = MoveOf(self).cancels;
    if (std::find(allowed.begin(), allowed.end(), move) == allowed.end()) return false;
  }
  StartMove(self, move);
  return true;
}

// Moves one fighter on by a step. Branches that return keep it busy; those that break have run
// out, and the fighter decides anew in this same step. Free actions go to Free and Decide on each
// step.
void FightLoop::Act(Fighter& self, Fighter& opponent, const FightInput& input) {
  const FighterKit& kit = KitOf(self);
  const FightRules& rules = config_.rules;
  // Applied before the action is looked at, so a push goes on through stuns and attacks alike.
  if (self.slideLeft > 0) {
    // A push spread over a few steps.
    self.position += self.velocity;
    if (--self.slideLeft == 0) self.velocity = 0;
  }
  switch (self.action) {
    case FighterAction::Down:
    // A thrown fighter does nothing itself: StepThrow, run by the thrower, sets its position and
    // ends the throw.
    case FighterAction::Thrown:
      return;
    case FighterAction::HitStun:
      if (self.height > 0) {
        // Hit in the air: it falls, and lands on its back.
        self.height = std::max(0, self.height - rules.fallSpeed);
        self.position += self.airDirection * kit.jumpSpeed / 2;
        if (self.height == 0) {
          StartStun(self, FighterAction::KnockDown, rules.knockDownSteps);
          Sound(FightSound::KnockDown, self.player);
        }
        return;
      }
      if (++self.actionStep <= self.actionSteps) return;
      break;
    case FighterAction::BlockStun:
      self.guard =
          input.horizontal * self.facing < 0 || input.block ? (input.vertical < 0 ? 2 : 1) : 0;
      // The guard is taken again on every step of block stun, so a fighter can change between high
      // and low in the middle of a string. Letting go keeps the stance but drops the guard.
      if (self.guard) self.crouching = self.guard == 2;
      if (++self.actionStep <= self.actionSteps) return;
      break;
    case FighterAction::Parried:
    case FighterAction::Land:
    case FighterAction::WakeUp:
      if (++self.actionStep <= self.actionSteps) return;
      break;
    case FighterAction::KnockDown:
      if (++self.actionStep <= self.actionSteps) return;
      StartStun(self, FighterAction::WakeUp, rules.wakeUpSteps);
      // The extra 2 cover the first step on which the fighter acts. With wakeUpSteps 20 it decides
      // on the 21st step after this one, when 1 is left, and can be hit from the 22nd.
      self.invulnerable = rules.wakeUpSteps + 2;
      return;
    case FighterAction::Throwing:
      StepThrow(self, opponent);
      return;
    case FighterAction::JumpStart:
      if (++self.actionStep <= rules.jumpStartup) return;
      // Falls through on purpose: the step that ends the jump start is also the first step of the
      // arc.
      self.action = FighterAction::Air;
      self.airStep = 0;
      self.actionStep = 0;
      self.move = -1;
      Sound(FightSound::Jump, self.player);
      [[fallthrough]];
    case FighterAction::Air: {
      ++self.airStep;
      self.height = kit.JumpHeightAt(self.airStep);
      self.position += self.airDirection * kit.jumpSpeed;
      if (self.move >= 0) {
        // One attack a jump; it stays out until it ends or the fighter lands.
        if (++self.actionStep > self.actionSteps) self.move = -2;
      } else if (self.move == -1) {
        TryAttack(self, MoveStance::Air, false);
      }
      if (self.airStep >= kit.jumpSteps) {
        // Has to be read before StartStun sets move to -1. Both an attack still out and a spent
        // one (-2) cost 2 more landing steps.
        const bool attacked = self.move != -1;
        StartStun(self, FighterAction::Land, rules.landSteps + (attacked ? 2 : 0));
        self.height = 0;
        Sound(FightSound::Land, self.player);
      }
      return;
    }
    case FighterAction::Dash:
      // In a dash airDirection is relative to the facing (+1 forward, -1 back), while in a jump it
      // is a direction on the stage. Hence the facing is multiplied in here and not in the Air
      // branch.
      self.position += self.airDirection * self.facing *
                       (self.airDirection > 0 ? kit.dashSpeed : kit.backDashSpeed);
      if (++self.actionStep <= self.actionSteps) return;
      break;
    case FighterAction::Attack: {
      const FightMove& m = MoveOf(self);
      // The move may cancel when it hit (moveHit 1) or was blocked (2). One that missed (0) or was
      // parried (3) has to run to its end.
      ++self.actionStep;
      if (m.IsStartupAt(self.actionStep) || m.IsActiveAt(self.actionStep))
        self.position += self.facing * m.advance;
      // A move that connected cancels into the ones it lists, for a while after its hit.
      if ((self.moveHit == 1 || self.moveHit == 2) && !m.cancels.empty() &&
          self.actionStep <= m.startup + m.active + rules.cancelSteps &&
          TryAttack(self, self.crouching ? MoveStance::Crouch : MoveStance::Stand, true))
        return;
      if (self.actionStep <= self.actionSteps) return;
      break;
    }
    default:
      break;
  }
  // Back to a neutral Idle first, so that Decide sets stance and action from this step's input
  // alone.
  Free(self);
  Decide(self, opponent, input);
}

void FightLoop::Decide(Fighter& self, const Fighter& opponent, const FightInput& input) {
  const FighterKit& kit = KitOf(self);
  const FightRules& rules = config_.rules;
  // A fighter turns here, when free to decide, and so keeps its facing during an attack, a stun or
  // a dash even if the opponent crosses over. On the same spot the old facing stands.
  if (opponent.position != self.position) self.facing = opponent.position > self.position ? 1 : -1;
  const int forward = input.horizontal * self.facing;
  const bool crouch = input.vertical < 0;
  // The attack comes before jump, dash and guard: a buffered press beats whatever direction is
  // held.
  if (TryAttack(self, crouch ? MoveStance::Crouch : MoveStance::Stand, false)) return;
  if (input.vertical > 0) {
    StartStun(self, FighterAction::JumpStart, rules.jumpStartup);
    self.airDirection = Sign(input.horizontal);
    self.guard = 0;
    self.crouching = 0;
    return;
  }
  // A double tap: the direction now, not the step before, and a tap of it just before that.
  if (forward != 0 && !crouch && ForwardOf(self.InputAgo(1), self.facing) != forward) {
    // With forward now, neutral one step ago and forward two steps ago, back stops at 2 and the
    // dash starts if dashTapSteps is above 2. The search reaches back dashTapSteps - 1 steps.
    int back = 1;
    while (back < rules.dashTapSteps && ForwardOf(self.InputAgo(back), self.facing) != forward)
      ++back;
    if (back < rules.dashTapSteps) {
      StartStun(self, FighterAction::Dash, forward > 0 ? kit.dashSteps : kit.backDashSteps);
      self.airDirection = forward;
      return;
    }
  }
  const bool guarding = forward < 0 || input.block;
  if (crouch) {
    self.action = FighterAction::Crouch;
    self.crouching = 1;
    self.guard = guarding ? 2 : 0;
    return;
  }
  // Guard 0 is none, 1 standing and 2 crouching. Walking backwards keeps the standing guard up,
  // since guard is set whether or not the fighter walks.
  self.guard = guarding ? 1 : 0;
  // Holding back against an attack on its way stands in the guard instead of walking off.
  const bool threatened =
      opponent.move >= 0 &&
      (opponent.action == FighterAction::Attack || opponent.action == FighterAction::Air) &&
      std::abs(opponent.position - self.position) < 3 * kFightUnit;
  if (forward == 0 || input.block || (forward < 0 && threatened)) {
    self.action = FighterAction::Idle;
    return;
  }
  self.action = FighterAction::Walk;
  self.position += self.facing * (forward > 0 ? kit.walkSpeed : -kit.backWalkSpeed);
}

// ---- throws ----

void FightLoop::StepThrow(Fighter& thrower, Fighter& target) {
  const FightRules& rules = config_.rules;
  ++thrower.actionStep;
  // Looked at before anything else: Record has already taken in this step's press, so a break on
  // the last open step still counts.
  if (target.breakSteps == kBroken) {
    BreakThrow(thrower, target);
    return;
  }
  if (target.breakSteps > 0) --target.breakSteps;
  if (thrower.actionStep <= thrower.actionSteps) {
    // The pair is held closer than minGap; KeepApart leaves them so while one is Thrown, but still
    // clamps both to the stage.
    target.position = thrower.position + thrower.facing * (rules.minGap * 3 / 4);
    return;
  }
  // Not broken in time: the throw lands and the target goes over.
  const FightMove& m = MoveOf(thrower);
  // Throws take neither combo scaling nor a counter bonus. The product is formed in 64 bits so
  // that large damage and attack values do not overflow.
  const long long damage =
      static_cast<long long>(m.damage) * thrower.attack / std::max(1, target.defence);
  // Must come before StartStun clears thrower.move, or the result would be filed under move -1.
  Measure(thrower, thrower.move, 4);
  target.breakSteps = 0;
  target.position = thrower.position + thrower.facing * rules.minGap * 2;
  StartStun(target, FighterAction::KnockDown, rules.knockDownSteps);
  StartStun(thrower, FighterAction::Land, rules.throwRecovery);
  // A throw is not part of a combo, and 0 keeps Land from raising a combo alert.
  thrower.combo = 0;
  Sound(FightSound::Throw, thrower.player);
  Sound(FightSound::KnockDown, target.player);
  // Last, because a target left without life goes from KnockDown to Down in here.
  Land(thrower, target, static_cast<int>(std::clamp<long long>(damage, 1, 1 << 30)), false);
}

// Also serves two grabs that meet in the same step. Both fighters get the same recovery and slide
// apart, each by about minGap over slideSteps, so neither gains from the break.
void FightLoop::BreakThrow(Fighter& a, Fighter& b) {
  const FightRules& rules = config_.rules;
  for (Fighter* f : {&a, &b}) {
    StartStun(*f, FighterAction::BlockStun, rules.breakRecovery);
    f->breakSteps = 0;
    f->guard = 0;
  }
  const int away = a.position <= b.position ? -1 : 1;
  a.velocity = away * rules.minGap / rules.slideSteps;
  b.velocity = -away * rules.minGap / rules.slideSteps;
  a.slideLeft = b.slideLeft = rules.slideSteps;
  Sound(FightSound::ThrowBreak, a.player);
}

// ---- contact ----

void FightLoop::KeepApart() {
  Fighter& a = state_.fighters[0];
  Fighter& b = state_.fighters[1];
  const FightRules& rules = config_.rules;
  const int wall = stageHalfWidth_;
  // A fighter high enough may pass over the other, which is how a jump changes sides.
  const bool passing = a.height > rules.crossHeight || b.height > rules.crossHeight;
  const bool held = a.action == FighterAction::Thrown || b.action == FighterAction::Thrown;
  if (!passing && !held) {
    // The one further left stays left; on the same spot, the one facing right.
    const bool aLeft = a.position != b.position ? a.position < b.position : a.facing > 0;
    int& left = aLeft ? a.position : b.position;
    int& right = aLeft ? b.position : a.position;
    // No more than the half width, so that two fighters fit between the walls on a very narrow
    // stage.
    const int gap = std::min(rules.minGap, wall);
    if (right - left < gap) {
      // Rounded the same way whatever the signs, so a mirrored stage stays a mirror.
      const int sum = left + right;
      const int middle = sum >= 0 ? sum / 2 : -((-sum) / 2);
      // Both give way by half: at 0 and 100 with a gap of 300 the middle is 50, and they end at
      // -100 and 200. The wall checks below then shift the pair inwards with its gap kept.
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
  }
  for (Fighter* f : {&a, &b}) f->position = std::clamp(f->position, -wall, wall);
}

// Sets speeds for Act to apply over slideSteps rather than moving anyone at once. With a distance
// of 300 and 100 left to the wall, the target slides 100 and the attacker is sent back 200.
void FightLoop::Push(Fighter& attacker, Fighter& target, int distance) {
  const FightRules& rules = config_.rules;
  const int direction = attacker.facing;
  const int wall = stageHalfWidth_;
  // What the wall stops comes back on the attacker, so a cornered fighter is not pinned.
  const int room = direction > 0 ? wall - target.position : target.position + wall;
  const int moved = std::clamp(distance, 0, std::max(0, room));
  target.velocity = direction * moved / rules.slideSteps;
  target.slideLeft = rules.slideSteps;
  // An attacker in the air is not sent back; its path belongs to the jump arc.
  if (moved < distance && !attacker.IsAirborne()) {
    attacker.velocity = -direction * (distance - moved) / rules.slideSteps;
    attacker.slideLeft = rules.slideSteps;
  }
}

FightBox::Placed FightLoop::HurtBox(const Fighter& f) const {
  const FighterKit& kit = KitOf(f);
  // The flag counts beside the action because a fighter attacking or stunned while low is no
  // longer in Crouch.
  const bool low = f.action == FighterAction::Crouch || f.crouching;
  const FightBox& box = f.IsAirborne() ? kit.airHurt : low ? kit.crouchHurt : kit.standHurt;
  return box.At(f.position, f.height, f.facing);
}

bool FightLoop::HitBoxOf(const Fighter& f, FightBox::Placed& box) const {
  const FightMove* m = CurrentMove(f);
  // Once moveHit is set, whatever the outcome, the move has no hit box left: it connects once,
  // however many active steps remain.
  if (!m || f.moveHit || !m->IsActiveAt(f.actionStep)) return false;
  if (f.action != FighterAction::Attack && f.action != FighterAction::Air) return false;
  box = m->hit.At(f.position, f.height, f.facing);
  return true;
}

// Changes nothing, so that StepFight can judge both attacks before either takes effect. The tests
// go from cheapest exclusion to outcome: untouchable states, throws, overlap, parry, guard, then a
// hit.
FightLoop::Contact FightLoop::Check(const Fighter& attacker, const Fighter& target) const {
  Contact contact;
  FightBox::Placed hit;
  if (!HitBoxOf(attacker, hit)) return contact;
  switch (target.action) {
    case FighterAction::KnockDown:
    case FighterAction::WakeUp:
    case FighterAction::Down:
    case FighterAction::Thrown:
    case FighterAction::Throwing:
      return contact;
    default:
      break;
  }
  if (target.invulnerable > 0) return contact;
  const FightMove& m = MoveOf(attacker);
  // Kept with the contact because in a trade the first Apply stuns this attacker and clears its
  // move before its own contact is applied.
  contact.move = attacker.move;
  if (m.IsThrow()) {
    // Only a fighter on its feet and free of stun can be thrown; a guard does not help.
    const bool stunned = target.action == FighterAction::HitStun ||
                         target.action == FighterAction::BlockStun ||
                         target.action == FighterAction::JumpStart;
    if (target.IsAirborne() || stunned) return contact;
    if (std::abs(target.position - attacker.position) >
        m.hit.x + m.hit.w + config_.rules.minGap / 2)
      return contact;
    contact.kind = Contact::Kind::Grab;
    return contact;
  }
  FightBox::Placed hurt = HurtBox(target);
  // An attack can also be met on the limb it puts out: if the body box is missed, the target's own
  // move may add a second box that can be hit.
  bool touched = FightBox::Overlap(hit, hurt);
  if (const FightMove* own = CurrentMove(target);
      !touched && own && !own->hurt.empty() && target.action == FighterAction::Attack)
    touched = FightBox::Overlap(hit, own->hurt.At(target.position, target.height, target.facing));
  if (!touched) return contact;

  const bool canGuard =
      !target.IsAirborne() &&
      (target.IsFree() || target.action == FighterAction::BlockStun ||
       target.action == FighterAction::Parried || target.action == FighterAction::Land);
  // A parry is tried before the guard and ignores the attack's height, so a fighter guarding the
  // wrong way can still parry.
  if (canGuard && target.parrySteps > 0) {
    contact.kind = Contact::Kind::Parry;
    return contact;
  }
  if (canGuard && target.guard != 0) {
    const bool crouching = target.guard == 2;
    // A low has to be guarded crouching and an overhead standing; other levels are stopped either
    // way. A guard at the wrong height falls through to a hit.
    const bool guarded = m.level == HitLevel::Low        ? crouching
                         : m.level == HitLevel::Overhead ? !crouching
                                                         : true;
    if (guarded) {
      contact.kind = Contact::Kind::Block;
      return contact;
    }
  }
  contact.kind = Contact::Kind::Hit;
  // Caught starting an attack of its own.
  if (const FightMove* own = CurrentMove(target);
      own && target.action == FighterAction::Attack && own->IsStartupAt(target.actionStep))
    contact.counter = true;
  if (const FightMove* own = CurrentMove(target);
      own && target.action == FighterAction::Air && own->IsStartupAt(target.actionStep))
    contact.counter = true;
  return contact;
}

// Carries out what Check found. moveHit records the outcome on the attacker (1 hit or grab, 2
// blocked, 3 parried), which stops the move from connecting again and tells Act whether it may
// cancel.
void FightLoop::Apply(Fighter& attacker, Fighter& target, const Contact& contact) {
  using Kind = Contact::Kind;
  const FightRules& rules = config_.rules;
  if (contact.kind == Kind::None) return;
  const FightMove& m = KitOf(attacker).moves[static_cast<std::size_t>(contact.move)];
  switch (contact.kind) {
    case Kind::Grab:
      attacker.moveHit = 1;
      // The thrower keeps its move, from which StepThrow later reads the damage.
      attacker.action = FighterAction::Throwing;
      attacker.actionStep = 0;
      attacker.actionSteps = rules.throwBreakWindow;
      StartStun(target, FighterAction::Thrown, rules.throwBreakWindow + 1);
      target.breakSteps = rules.throwBreakWindow;
      target.guard = 0;
      // Pressing throw as the grab lands (both throwing at once) breaks it at once.
      if (WantsThrow(target.InputAgo(0))) target.breakSteps = kBroken;
      return;
    case Kind::Parry:
      attacker.moveHit = 3;
      // Lengthens the attack that was parried, which leaves its owner open for longer.
      attacker.actionSteps += rules.parryPenalty;
      StartStun(target, FighterAction::Parried, rules.parryFreeze);
      target.parrySteps = 0;
      target.effect = 3;
      target.effectSteps = 12;
      state_.hitStop = rules.hitStopHeavy;
      Sound(FightSound::Parry, target.player);
      Alert(FightAlert::Parry, target.player, target.combo);
      Measure(attacker, contact.move, 3);
      return;
    case Kind::Block:
      attacker.moveHit = 2;
      StartStun(target, FighterAction::BlockStun, m.blockStun);
      // StartStun leaves guard alone, so the height that stopped the attack is still there and
      // sets the stance for the block stun.
      target.crouching = target.guard == 2;
      target.effect = 2;
      target.effectSteps = 8;
      Push(attacker, target, m.pushback);
      state_.hitStop = m.IsHeavy() ? rules.hitStopHeavy : rules.hitStopLight;
      Sound(FightSound::Block, target.player);
      Measure(attacker, contact.move, 2);
      return;
    case Kind::Hit:
    case Kind::None:
      break;
  }
  // A hit on a fighter still reeling extends the combo; its damage falls hit by hit.
  const bool reeling = target.action == FighterAction::HitStun;
  const int combo = reeling ? attacker.combo + 1 : 1;
  // comboScale is in percent, with the first hit at index 0; hits beyond the table use its last
  // entry.
  const int scale = rules.comboScale[static_cast<std::size_t>(
      std::min<int>(combo, static_cast<int>(rules.comboScale.size())) - 1)];
  // Damage 50 with attack 10, defence 10 and a scale of 80 gives 50 * 10 * 80 / (100 * 10) = 40. A
  // counterBonus of 20 then makes it 48.
  long long damage = static_cast<long long>(m.damage) * attacker.attack * scale /
                     (100LL * std::max(1, target.defence));
  if (contact.counter) damage = damage * (100 + rules.counterBonus) / 100;
  // Scaling cannot bring a damaging move below 1, while a move with no damage stays at 0.
  const int dealt = m.damage > 0 ? static_cast<int>(std::clamp<long long>(damage, 1, 1 << 30)) : 0;
  // From the third hit on, the stun shrinks: with comboStunDecay 2 the fifth hit loses 2 * 3 = 6
  // steps. The floor of 4 holds however long the combo gets.
  const int stun = std::max(4, m.hitStun + (contact.counter ? rules.counterStun : 0) -
                                   rules.comboStunDecay * std::max(0, combo - 2));

  const bool wasCrouching = target.action == FighterAction::Crouch || target.crouching;
  if (target.IsAirborne()) {
    StartStun(target, FighterAction::HitStun, 1);
    target.airDirection = attacker.facing;
    // At least 1 above the floor, since Act tells a falling fighter from one reeling on its feet
    // by height > 0.
    target.height = std::max(target.height, 1);
  } else if (m.knockDown) {
    StartStun(target, FighterAction::KnockDown, rules.knockDownSteps);
    Sound(FightSound::KnockDown, target.player);
  } else {
    StartStun(target, FighterAction::HitStun, stun);
    target.crouching = wasCrouching;
  }
  target.guard = 0;
  target.counterHit = contact.counter;
  target.effect = contact.counter ? 4 : 1;
  target.effectSteps = 10;
  Push(attacker, target, m.pushback);
  attacker.moveHit = 1;
  // Set before Land, which puts the combo count into its alerts.
  attacker.combo = combo;
  state_.hitStop = m.IsHeavy() ? rules.hitStopHeavy : rules.hitStopLight;
  Sound(m.IsHeavy() ? FightSound::HitHeavy : FightSound::HitLight, attacker.player);
  Land(attacker, target, dealt, contact.counter);
  Measure(attacker, contact.move, 1);
}

// The part that strikes and throws share: first hit, life, alerts and knock-out. The attacker's
// combo must be up to date, and the target's stun already set, since a knock-out overrides it with
// Down.
void FightLoop::Land(Fighter& attacker, Fighter& target, int damage, bool counter) {
  target.combo = 0;
  ++attacker.hitsThisRound;
  const bool firstHit = state_.firstHitter == 0;
  if (firstHit) state_.firstHitter = attacker.player;
  int life = std::max(0, target.life - damage);
  if (config_.training) life = std::max(1, life);  // practice never knocks out
  // Reports the full damage even when less life was left: 40 against a life of 5 is raised as 40.
  Raise(FightEvent::Kind::Hit, attacker.player, damage);
  SetLife(target, life);
  if (firstHit) Alert(FightAlert::FirstHit, attacker.player, attacker.combo);
  if (counter) Alert(FightAlert::CounterHit, attacker.player, attacker.combo);
  if (attacker.combo >= 2) Alert(FightAlert::Combo, attacker.player, attacker.combo);
  if (life == 0) {
    target.action = FighterAction::Down;
    target.move = -1;
  }
}

// Files the latest contact and restarts the advantage measurement; freeAt -1 means not free yet. A
// new contact before both are free drops the old measurement.
void FightLoop::Measure(const Fighter& attacker, int move, int result) {
  state_.lastAttacker = attacker.player;
  state_.lastMove = move;
  state_.lastResult = result;
  state_.advantageKnown = 0;
  state_.freeAt = {-1, -1};
}

// Notes the first step on which each fighter is free again. Attacker free at step 110 and defender
// at 113 gives an advantage of 3; a negative value means the defender recovered first.
void FightLoop::TrackAdvantage() {
  if (state_.lastAttacker == 0 || state_.advantageKnown) return;
  const Fighter& attacker = At(state_.lastAttacker);
  const Fighter& defender = At(3 - state_.lastAttacker);
  // A fighter that acts the moment it recovers goes straight into a dash, a jump start or the
  // first step of an attack and may not be seen idle, so these count as free.
  const auto free = [](const Fighter& f) {
    return f.IsFree() || f.action == FighterAction::Dash || f.action == FighterAction::JumpStart ||
           (f.action == FighterAction::Attack && f.actionStep == 1);
  };
  if (state_.freeAt[0] < 0 && free(attacker)) state_.freeAt[0] = state_.step;
  if (state_.freeAt[1] < 0 && free(defender)) state_.freeAt[1] = state_.step;
  if (state_.freeAt[0] >= 0 && state_.freeAt[1] >= 0) {
    state_.advantage = state_.freeAt[1] - state_.freeAt[0];
    state_.advantageKnown = 1;
  }
}

// ---- rounds ----

void FightLoop::TimeOver() {
  state_.roundStepsLeft = 0;
  Raise(FightEvent::Kind::TimeOver, 0);
  const Fighter& a = state_.fighters[0];
  const Fighter& b = state_.fighters[1];
  // Compares life points as they are, not as a share of maxLife.
  EndRound(a.life > b.life ? 0 : b.life > a.life ? 1 : TieBreakWinner());
}

// An index, not a player number. The first hitter takes the tie; with no hit (0) or a shared first
// hit (-1) it goes to index 1, player 2.
int FightLoop::TieBreakWinner() const {
  return state_.firstHitter > 0 ? state_.firstHitter - 1 : 1;
}

// A negative difficulty returns the player to the configured one. The computer's memory is wiped
// at once, including a motion it was in the middle of.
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
  // Steps in when the wrong player is about to win the match, and leaves other rounds as played.
  // With 3 rounds and outcome 1, player 2 may take one round, but a second win is handed to player
  // 1.
  if (state_.outcome != 0 && winner != state_.outcome - 1 &&
      IsMatchWon(state_.fighters[static_cast<std::size_t>(winner)].roundsWon + 1, config_.rounds)) {
    // The match is the other player's: this round is theirs, as a knock-out.
    winner = state_.outcome - 1;
    Fighter& taker = state_.fighters[static_cast<std::size_t>(winner)];
    // The winner of a round cannot be left at 0 life, or it would be laid Down below along with
    // the loser.
    if (taker.life == 0) SetLife(taker, 1);
    SetLife(state_.fighters[static_cast<std::size_t>(1 - winner)], 0);
  }
  Fighter& w = state_.fighters[static_cast<std::size_t>(winner)];
  ++w.roundsWon;
  // Both stop where they stand, with moves, stuns and slides cleared. After a time over both may
  // have life left, and then neither lies down.
  for (Fighter& f : state_.fighters) {
    const int x = f.position, facing = f.facing;
    ResetFighter(f, x, facing);
    f.action = f.life == 0 ? FighterAction::Down : FighterAction::Idle;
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

// Readies a round for a forced result. Between rounds it begins the next one at once; with the
// battle decided or not running it returns false.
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
  // Stored now because delivery comes later, when state_.round may have moved on.
  event.round = state_.round;
  events_.Push(event);
}

// Keeps the kind and the numbers, not the text: the message is put together on delivery, so a step
// builds no strings.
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

// Raises nothing when the value is unchanged. It does not clamp: callers pass a life within range.
void FightLoop::SetLife(Fighter& fighter, int life) {
  if (fighter.life == life) return;
  fighter.life = life;
  Raise(FightEvent::Kind::LifeChanged, fighter.player);
}

void FightLoop::DeliverEvents() {
  // A listener that calls the loop (a forced alert, a new battle) delivers what that raised
  // from inside this loop: the cursor is shared, so each event is delivered once.
  while (delivered_ < events_.size()) {
    // A copy, not a reference: the listener may call back into the loop and change the list while
    // this event is being delivered.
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
  // Null for player 0, which the hooks read as the announcer or a main alert. For the other
  // player, 3 - event.player turns 1 into 2 and 2 into 1.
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
      // Handed back so that its capacity serves the next alert.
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
  // The name goes in last, so a name containing %round% or %combo% is shown as written. Without a
  // character its placeholder stays in the text.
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
    // A win that is not perfect must show some loss: from a full 100 the winner drops to 75. With
    // maxLife 1 it stays at 1, as a winner needs life.
    SetLife(winner, std::max(1, winner.maxLife - std::max(1, winner.maxLife / 4)));
  }
  SetLife(loser, 0);
  // Goes through the normal round end, so an outcome set with SetOutcome can still hand this round
  // to the other player.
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

// Ends the battle from any running phase without awarding a round: roundsWon stays as it was, and
// no round end is raised.
bool FightLoop::ForceBattleEnd(int player) {
  CheckPlayer(player);
  if (!state_.running) return false;
  EndBattle(player - 1);
  DeliverEvents();
  return true;
}

}  // namespace ringside
