/*
 * Turns a fighter's setup, written in stage units, seconds and words, into the whole-number kit
 * the fight plays from. Build settles which style applies, rejects a bad one, converts speeds,
 * boxes and moves, then links cancels, and last chooses the moves a computer player reaches for.
 * The order matters: cancels and picks are positions in the finished move list, so that list must
 * not be reordered afterwards. Find, Reach and JumpHeightAt then answer from the built kit without
 * changing it.
 */
#include "platform/framework/fight/FighterKit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "platform/framework/fight/Fighter.h"

namespace ringside {

namespace {

int Sub(float units) { return static_cast<int>(std::lround(units * kFightUnit)); }

// Rounds to the nearest subunit, so 2.5 units a second at 60 steps a second gives 2500 / 60 =
// 41.67, hence 42 a step. The rate must be above 0.
int PerStep(float unitsPerSecond, int rate) {
  return static_cast<int>(std::lround(unitsPerSecond * kFightUnit / static_cast<float>(rate)));
}

FightBox Box(const std::array<float, 4>& b) { return {Sub(b[0]), Sub(b[1]), Sub(b[2]), Sub(b[3])}; }

// A word not listed here, the empty one included, falls through to the light punch; the three
// readers below likewise end in a default.
MoveButton ButtonOf(const std::string& s) {
  if (s == "hp") return MoveButton::HeavyPunch;
  if (s == "lk") return MoveButton::LightKick;
  if (s == "hk") return MoveButton::HeavyKick;
  if (s == "throw") return MoveButton::Throw;
  return MoveButton::LightPunch;
}

MoveStance StanceOf(const std::string& s) {
  if (s == "crouch") return MoveStance::Crouch;
  if (s == "air") return MoveStance::Air;
  return MoveStance::Stand;
}

MoveMotion MotionOf(const std::string& s) {
  if (s == "qcf") return MoveMotion::QuarterForward;
  if (s == "qcb") return MoveMotion::QuarterBack;
  if (s == "dp") return MoveMotion::DragonPunch;
  if (s == "forward") return MoveMotion::Forward;
  if (s == "back") return MoveMotion::Back;
  return MoveMotion::None;
}

HitLevel LevelOf(const std::string& s) {
  if (s == "high") return HitLevel::High;
  if (s == "low") return HitLevel::Low;
  if (s == "overhead") return HitLevel::Overhead;
  return HitLevel::Mid;
}

}  // namespace

FighterKit FighterKit::Build(const FighterSetup& setup, int rate) {
  // A setup without moves takes the standard style whole, its speeds, boxes and jump included;
  // only the walking speed still comes from the setup.
  const FighterStyle& style = setup.style.moves.empty() ? FighterStyle::Standard() : setup.style;
  if (std::string problem = style.Problem(); !problem.empty())
    throw std::invalid_argument("fight: fighter \"" + setup.name + "\": " + problem);
  FighterKit kit;
  kit.walkSpeed = PerStep(setup.walkSpeed, rate);
  kit.backWalkSpeed = PerStep(style.backWalkSpeed, rate);
  kit.dashSpeed = PerStep(style.dashSpeed, rate);
  kit.dashSteps = style.dashSteps;
  kit.backDashSpeed = PerStep(style.backDashSpeed, rate);
  kit.backDashSteps = style.backDashSteps;
  kit.jumpHeight = Sub(style.jumpHeight);
  kit.jumpSteps = style.jumpSteps;
  kit.jumpSpeed = PerStep(style.jumpSpeed, rate);
  kit.standHurt = Box(style.standHurt);
  kit.crouchHurt = Box(style.crouchHurt);
  kit.airHurt = Box(style.airHurt);
  kit.moves.reserve(style.moves.size());
  for (const MoveRecord& r : style.moves) {
    FightMove m;
    m.name = r.name;
    m.button = ButtonOf(r.button);
    m.stance = StanceOf(r.stance);
    m.motion = MotionOf(r.motion);
    m.startup = r.startup;
    m.active = r.active;
    m.recovery = r.recovery;
    m.damage = r.damage;
    m.hitStun = r.hitStun;
    m.blockStun = r.blockStun;
    m.pushback = Sub(r.pushback);
    // A jumping attack comes from above: it is blocked standing, whatever the content says.
    m.level = m.stance == MoveStance::Air ? HitLevel::Overhead : LevelOf(r.level);
    m.knockDown = r.knockDown;
    m.hit = Box(r.hit);
    m.hurt = Box(r.hurt);
    // Whole-number division drops the remainder: an advance of 0.5 over 4 + 3 steps is 500 / 7 =
    // 71 a step, 497 subunits in all.
    m.advance = Sub(r.advance) / std::max(1, r.startup + r.active);
    m.invulnerable = r.invulnerable;
    kit.moves.push_back(std::move(m));
  }
  // Each record gave exactly one move in the same order, so a position in the style is also one in
  // the kit. A name that matches no move adds no cancel.
  for (std::size_t i = 0; i < style.moves.size(); ++i)
    for (const std::string& target : style.moves[i].cancels)
      for (std::size_t j = 0; j < style.moves.size(); ++j)
        if (style.moves[j].name == target) kit.moves[i].cancels.push_back(static_cast<int>(j));

  // The computer's picks.
  Picks& p = kit.picks;
  // Only a strictly higher score replaces a pick, so on a tie the earlier move in the list stays.
  // Scores that negate the start-up make the quickest move win.
  auto better = [&](int& pick, int i, auto&& score) {
    if (pick < 0 || score(i) > score(pick)) pick = i;
  };
  for (int i = 0; i < static_cast<int>(kit.moves.size()); ++i) {
    const FightMove& m = kit.moves[static_cast<std::size_t>(i)];
    const bool ground = m.stance != MoveStance::Air;
    // Throws leave the loop here, so none can become a strike pick; the first one needing no
    // motion is kept.
    if (m.IsThrow()) {
      if (p.grab < 0 && m.motion == MoveMotion::None) p.grab = i;
      continue;
    }
    if (m.stance == MoveStance::Air) {
      better(p.airAttack, i, [&](int k) { return kit.moves[static_cast<std::size_t>(k)].damage; });
      continue;
    }
    if (m.stance == MoveStance::Stand && m.motion == MoveMotion::None)
      better(p.fastest, i, [&](int k) { return -kit.moves[static_cast<std::size_t>(k)].startup; });
    if (ground && !m.IsSpecial() && m.motion == MoveMotion::None && m.startup <= 8)
      better(p.poke, i, [&](int k) { return kit.Reach(k); });
    if (m.level == HitLevel::Low && !m.knockDown && m.motion == MoveMotion::None)
      better(p.low, i, [&](int k) { return -kit.moves[static_cast<std::size_t>(k)].startup; });
    if (m.level == HitLevel::Low && m.knockDown) p.sweep = p.sweep < 0 ? i : p.sweep;
    // The hit box must reach at least 1500 subunits up and come out within 8 steps; among those,
    // the longest invulnerability wins.
    if (m.hit.y + m.hit.h >= Sub(1.5f) && m.startup <= 8 &&
        (m.IsSpecial() || m.stance == MoveStance::Crouch))
      better(p.antiAir, i,
             [&](int k) { return kit.moves[static_cast<std::size_t>(k)].invulnerable; });
    if (m.IsSpecial() && m.motion != MoveMotion::DragonPunch)
      better(p.special, i, [&](int k) { return kit.moves[static_cast<std::size_t>(k)].damage; });
    if (m.stance == MoveStance::Stand && m.motion == MoveMotion::None)
      better(p.heavy, i, [&](int k) { return kit.moves[static_cast<std::size_t>(k)].damage; });
  }
  return kit;
}

// All three must match exactly, with no falling back to a motionless move; the first match in list
// order wins, and -1 means none.
int FighterKit::Find(MoveButton button, MoveStance stance, MoveMotion motion) const {
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const FightMove& m = moves[i];
    if (m.button == button && m.stance == stance && m.motion == motion) return static_cast<int>(i);
  }
  return -1;
}

int FighterKit::Reach(int move) const {
  // A pick that was never filled is -1 and simply reaches 0.
  if (move < 0 || move >= static_cast<int>(moves.size())) return 0;
  const FightBox& hit = moves[static_cast<std::size_t>(move)].hit;
  return hit.x + hit.w;
}

int FighterKit::JumpHeightAt(int step) const {
  // Besides keeping the fighter on the floor at both ends, this ensures T is at least 2 below, so
  // the division is never by zero.
  if (step <= 0 || step >= jumpSteps) return 0;
  const std::int64_t t = step, T = jumpSteps;
  // A parabola peaking halfway: with a height of 2000 over 40 steps, step 10 gives 4 * 2000 * 10 *
  // 30 / 1600 = 1500 and step 20 the full 2000. Multiplying before dividing keeps the precision,
  // and 64 bits give the product room.
  return static_cast<int>(4 * static_cast<std::int64_t>(jumpHeight) * t * (T - t) / (T * T));
}

}  // namespace ringside
