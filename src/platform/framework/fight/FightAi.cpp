/*
 * Produces one FightInput per step for a computer-played fighter, from the two fighters, their
 * kits and the rules. Think walks down a fixed ladder and returns at the first rung that applies:
 * a move being entered, a throw to break, an attack to parry or guard, a hit to cancel, an opening
 * or a jump to answer, and last a timed choice in open play. A chosen move is queued in plan_ as
 * packed inputs, and its first input goes out in the same call. Randomness comes from the caller's
 * FightRandom, so adding or reordering a Chance call changes how a seeded fight plays.
 */
#include "platform/framework/fight/FightAi.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace ringside {

namespace {

constexpr std::uint16_t ButtonBit(MoveButton button) {
  switch (button) {
    case MoveButton::LightPunch:
      return FightInput::kLightPunch;
    case MoveButton::HeavyPunch:
      return FightInput::kHeavyPunch;
    case MoveButton::LightKick:
      return FightInput::kLightKick;
    case MoveButton::HeavyKick:
      return FightInput::kHeavyKick;
    case MoveButton::Throw:
      return FightInput::kGrab;
  }
  return 0;
}

// A packed input holding a direction on the stage (-1 left, +1 right) and a vertical.
std::uint16_t Held(int horizontal, int vertical, std::uint16_t buttons = 0) {
  FightInput in;
  in.horizontal = horizontal;
  in.vertical = vertical;
  return static_cast<std::uint16_t>(in.Pack() | buttons);
}

// A move of -1 or -2 is a jump without an attack, or with its attack spent, so a plain jumper does
// not count. True also means that f.move is not negative and may index the kit's moves.
bool Attacking(const Fighter& f) {
  return f.move >= 0 && (f.action == FighterAction::Attack || f.action == FighterAction::Air);
}

}  // namespace

FightAi::Profile FightAi::ProfileFor(int difficulty) {
  // VeryEasy .. Impossible.
  static constexpr std::array<Profile, 6> kProfiles = {{
      // react guard level parry punish combo throw break anti  aggr jump misjudge
      {26, 120, 300, 0, 40, 0, 30, 40, 0, 220, 40, 900},
      {18, 320, 500, 0, 150, 120, 80, 150, 120, 320, 50, 600},
      {12, 520, 700, 30, 350, 380, 180, 300, 320, 450, 60, 400},
      {9, 680, 850, 90, 560, 620, 280, 480, 520, 560, 60, 250},
      {7, 820, 950, 160, 760, 820, 380, 650, 720, 660, 50, 120},
      {5, 950, 1000, 260, 950, 960, 480, 850, 920, 760, 40, 0},
  }};
  return kProfiles[static_cast<std::size_t>(std::clamp(difficulty, 0, 5))];
}

void FightAi::Reset(int difficulty) {
  *this = FightAi{};
  profile_ = ProfileFor(difficulty);
  // The first open-play decision waits out the reaction time: starting from 12, the twelfth call
  // that reaches the countdown decides, unless a busy spell cuts it to 1.
  decisionSteps_ = profile_.reactionSteps;
}

void FightAi::PlanPress(std::uint16_t input) {
  if (planLength_ < kPlanRoom) plan_[static_cast<std::size_t>(planLength_++)] = input;
}

// Replaces whatever was queued. The directions match the stages FightLoop::Entered looks for, one
// per step, with the button on the last: with toward +1 a DragonPunch is right, down, then
// down-right and the button.
void FightAi::PlanMove(const FightMove& move, int toward) {
  planLength_ = planAt_ = 0;
  const std::uint16_t button = ButtonBit(move.button);
  switch (move.motion) {
    case MoveMotion::QuarterForward:
      PlanPress(Held(0, -1));
      PlanPress(Held(toward, -1));
      PlanPress(Held(toward, 0, button));
      return;
    case MoveMotion::QuarterBack:
      PlanPress(Held(0, -1));
      PlanPress(Held(-toward, -1));
      PlanPress(Held(-toward, 0, button));
      return;
    case MoveMotion::DragonPunch:
      PlanPress(Held(toward, 0));
      PlanPress(Held(0, -1));
      PlanPress(Held(toward, -1, button));
      return;
    case MoveMotion::Forward:
      PlanPress(Held(toward, 0, button));
      return;
    case MoveMotion::Back:
      PlanPress(Held(-toward, 0, button));
      return;
    case MoveMotion::None:
      PlanPress(Held(0, move.stance == MoveStance::Crouch ? -1 : 0, button));
      return;
  }
}

// Leaves input untouched when nothing is queued. After the last press both counters go back to 0,
// so the following call thinks afresh.
bool FightAi::NextFromPlan(FightInput& input) {
  if (planAt_ >= planLength_) return false;
  input = FightInput::Unpack(plan_[static_cast<std::size_t>(planAt_++)]);
  if (planAt_ >= planLength_) planLength_ = planAt_ = 0;
  return true;
}

FightInput FightAi::Guard(const Fighter& self, int toward) const {
  FightInput in;
  (void)self;
  in.horizontal = -toward;  // held back: a guard that never parries by accident
  in.vertical = guardLow_ ? -1 : 0;
  return in;
}

FightInput FightAi::Think(const Fighter& self, const Fighter& opponent, const FighterKit& mine,
                          const FighterKit& theirs, const FightRules& rules, FightRandom& random) {
  FightInput input;
  const int distance = std::abs(opponent.position - self.position);
  const int toward = opponent.position >= self.position ? 1 : -1;
  const Profile& p = profile_;

  // A motion under way goes on whatever happens.
  if (NextFromPlan(input)) return input;

  // In a throw: break it, in time or not at all.
  if (self.action == FighterAction::Thrown) {
    // One roll per throw, made later by a slower profile: reactionSteps 26 gives 26 / 3 = 8,
    // reached at actionStep 7, unless the break window is shorter.
    if (!triedBreak_ &&
        self.actionStep + 1 >= std::min(p.reactionSteps / 3, rules.throwBreakWindow - 1)) {
      triedBreak_ = 1;
      input.grab = random.Chance(p.breakPerMille);
    }
    return input;
  }
  triedBreak_ = 0;

  // The opponent's attack, seen reactionSteps after it starts (a throw cannot be guarded).
  if (!Attacking(opponent)) noticed_ = 0;
  if (Attacking(opponent) && !noticed_ && opponent.actionStep >= p.reactionSteps) {
    noticed_ = 1;
    const FightMove& move = theirs.moves[static_cast<std::size_t>(opponent.move)];
    const int reach = theirs.Reach(opponent.move) + rules.minGap;
    // Steps until the one after start-up: startup 8 at actionStep 5 gives 4. Zero or less means
    // that step has come or gone.
    const int toHit = move.startup + 1 - opponent.actionStep;
    if (move.IsThrow()) {
      // Too late to step away: a quick hit beats its start-up.
      if (toHit > 2 && mine.picks.fastest >= 0 && random.Chance(p.punishPerMille)) {
        PlanMove(mine.moves[static_cast<std::size_t>(mine.picks.fastest)], toward);
        NextFromPlan(input);
        return input;
      }
    } else if (distance <= reach + kFightUnit / 2 &&
               opponent.actionStep <= move.startup + move.active) {
      // The parry roll is drawn even when toHit is too small; the attack then still gets its guard
      // roll. The tap is timed to put the contact in the middle of the parry window: toHit 4 with
      // a window of 6 waits 1 step.
      if (random.Chance(p.parryPerMille) && toHit >= 1) {
        parryIn_ = std::max(0, toHit - rules.parryWindow / 2);
      } else if (random.Chance(p.guardPerMille)) {
        guardSteps_ = std::max(1, move.startup + move.active - opponent.actionStep + 2);
        const bool right = random.Chance(p.rightLevelPerMille);
        const bool low = move.level == HitLevel::Low;
        const bool high = move.level == HitLevel::Overhead;
        // A misread low is met standing, which fails. A misread overhead or middling attack is a
        // coin toss, so the height may still come out right.
        guardLow_ = right ? low : (high || !low ? random.Chance(500) : 0);
        if (right && !low && !high) guardLow_ = self.action == FighterAction::Crouch;
      }
    }
  }
  if (parryIn_ >= 0) {
    // While it waits the input stays empty: Record opens the parry window on a new press of block,
    // so holding it early would spoil the tap.
    if (parryIn_-- == 0) {
      input.block = true;  // tapped: fresh this step
      parryIn_ = -1;
      guardSteps_ = 0;
    }
    return input;
  }
  if (guardSteps_ > 0) {
    --guardSteps_;
    // After the guard, look for the opening the attacker leaves.
    if (guardSteps_ == 0) decisionSteps_ = 1;
    return Guard(self, toward);
  }

  // Its own hit connected: cancel into a special while the move allows it.
  if (self.action == FighterAction::Attack && self.moveHit == 1 && self.move >= 0) {
    const FightMove& own = mine.moves[static_cast<std::size_t>(self.move)];
    // The kit's anti-air move stands in for a missing special. Either has to be in the current
    // move's cancel list, or TryAttack would refuse it.
    const int special = mine.picks.special >= 0 ? mine.picks.special : mine.picks.antiAir;
    if (special >= 0 &&
        std::find(own.cancels.begin(), own.cancels.end(), special) != own.cancels.end() &&
        random.Chance(p.comboPerMille)) {
      PlanMove(mine.moves[static_cast<std::size_t>(special)], toward);
      NextFromPlan(input);
      return input;
    }
    // Or chain a light attack that cancels into itself.
    for (int next : own.cancels)
      if (next == self.move && random.Chance(p.comboPerMille)) {
        PlanMove(own, toward);
        NextFromPlan(input);
        return input;
      }
  }
  // In the air, coming down on the opponent: the jumping attack.
  if (self.action == FighterAction::Air && self.move == -1 && mine.picks.airAttack >= 0 &&
      !opponent.IsAirborne() && distance < 2 * kFightUnit && self.airStep > mine.jumpSteps / 3 &&
      random.Chance(p.aggressionPerMille + 200)) {
    input = FightInput::Unpack(
        ButtonBit(mine.moves[static_cast<std::size_t>(mine.picks.airAttack)].button));
    return input;
  }
  if (!self.IsFree()) {
    // A busy fighter's wait shrinks to 1, so it decides on the first step it is free and reaches
    // the countdown.
    decisionSteps_ = std::min(decisionSteps_, 1);
    return input;
  }

  // An opening: the opponent recovering from a move that missed or was guarded.
  if (!Attacking(opponent)) punished_ = 0;
  if (Attacking(opponent) && !punished_ && opponent.moveHit != 1) {
    const FightMove& move = theirs.moves[static_cast<std::size_t>(opponent.move)];
    const int left = opponent.actionSteps - opponent.actionStep;
    if (opponent.actionStep > move.startup + move.active && left > 0) {
      // Set before an answer is found: one opening gets one look, whether or not a move fits.
      // Within that look every pick that fits rolls for itself, special first.
      punished_ = 1;
      for (int pick : {mine.picks.special, mine.picks.heavy, mine.picks.poke, mine.picks.fastest}) {
        if (pick < 0) continue;
        const FightMove& answer = mine.moves[static_cast<std::size_t>(pick)];
        // Ground the answer covers before it strikes: advance 10 with startup 5 adds 60 subunits
        // to its reach.
        const int travel = answer.advance * (answer.startup + 1);
        if (answer.startup + 2 <= left &&
            distance <= mine.Reach(pick) + travel + rules.minGap / 2 &&
            random.Chance(p.punishPerMille)) {
          PlanMove(answer, toward);
          NextFromPlan(input);
          return input;
        }
      }
    }
  }

  // A jump coming in: meet it, or guard it standing.
  if (opponent.IsAirborne() && opponent.action == FighterAction::Air && distance < 3 * kFightUnit &&
      opponent.airDirection == -toward) {
    // noticed_ being set here means the jumper's attack has already been dealt with above, so the
    // anti-air is not tried on top.
    if (mine.picks.antiAir >= 0 && !noticed_ && random.Chance(p.antiAirPerMille)) {
      noticed_ = 1;
      PlanMove(mine.moves[static_cast<std::size_t>(mine.picks.antiAir)], toward);
      NextFromPlan(input);
      return input;
    }
  }

  if (--decisionSteps_ > 0) {
    // Between decisions it keeps walking the chosen way. The direction is stored relative to the
    // opponent, so it stays right when the two change sides.
    input.horizontal = horizontal_ * toward;
    return input;
  }
  decisionSteps_ = std::max(2, p.reactionSteps / 2) + static_cast<int>(random.Below(5));
  // An even spread around the true distance: misjudge 400 gives -400 to +400 subunits, and 0 reads
  // it exactly.
  const int error =
      static_cast<int>(random.Below(2 * static_cast<std::uint32_t>(p.misjudge) + 1)) - p.misjudge;
  const int seen = std::max(0, distance + error);
  horizontal_ = 0;

  // Close: throw a fighter who stands still or guards.
  if (mine.picks.grab >= 0 && seen <= mine.Reach(mine.picks.grab) + rules.minGap &&
      (opponent.IsFree() || opponent.guard) && random.Chance(p.throwPerMille)) {
    PlanMove(mine.moves[static_cast<std::size_t>(mine.picks.grab)], toward);
    NextFromPlan(input);
    return input;
  }
  const int poke = mine.picks.poke >= 0 ? mine.picks.poke : mine.picks.fastest;
  if (poke >= 0 && seen <= mine.Reach(poke) + rules.minGap / 2) {
    if (random.Chance(p.aggressionPerMille)) {
      // Mix the heights: a low now and then, a sweep, or the poke.
      int pick = poke;
      // Rolls 0 to 2 pick the low, 3 the sweep, 4 the heavy and the rest the poke, which also
      // replaces a move the kit lacks.
      const std::uint32_t roll = random.Below(10);
      if (roll < 3 && mine.picks.low >= 0) pick = mine.picks.low;
      if (roll == 3 && mine.picks.sweep >= 0) pick = mine.picks.sweep;
      if (roll == 4 && mine.picks.heavy >= 0) pick = mine.picks.heavy;
      PlanMove(mine.moves[static_cast<std::size_t>(pick)], toward);
      NextFromPlan(input);
      return input;
    }
    if (random.Chance(400)) horizontal_ = -1;
  } else if (random.Chance(p.jumpPerMille) && seen < 4 * kFightUnit) {
    input.vertical = 1;
    input.horizontal = toward;
    return input;
  } else if (random.Chance(p.aggressionPerMille + 200)) {
    horizontal_ = 1;
  } else if (random.Chance(250)) {
    horizontal_ = -1;
  }
  input.horizontal = horizontal_ * toward;
  return input;
}

}  // namespace ringside
