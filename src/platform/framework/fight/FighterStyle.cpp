/*
 * Checks a fighter's style and moves for values the fight cannot use, and supplies the built-in
 * style. Every check returns a text that is empty when the value is good, so checks chain: the
 * helpers judge one field, MoveRecord::Problem() judges one move, and FighterStyle::Problem()
 * judges the movement values, then each move, then the cancels between moves. The first problem
 * found is the one reported.
 */
#include "platform/framework/fight/FighterStyle.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <sstream>

namespace ringside {

namespace {

template <class T>
std::string Text(T value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// The test asks whether the value is inside the range, so a NaN, which fails both comparisons, is
// reported too. All three values share one type T, which is why float fields need limits written
// as 0.0f and not 0.
template <class T>
std::string OutOf(const char* field, T value, T low, T high) {
  if (value >= low && value <= high) return {};
  return std::string(field) + ": must be from " + Text(low) + " to " + Text(high) + ", got " +
         Text(value);
}

// The list of allowed words is built while searching and is used only when the loop ends without a
// match.
std::string OneOf(const char* field, const std::string& value,
                  std::initializer_list<const char*> allowed) {
  std::string list;
  for (const char* a : allowed) {
    if (value == a) return {};
    if (!list.empty()) list += ", ";
    list += '"' + std::string(a) + '"';
  }
  return std::string(field) + ": must be one of " + list + ", got \"" + value + "\"";
}

std::string BoxProblem(const char* field, const std::array<float, 4>& box, bool mayBeEmpty) {
  // This has to come first: every comparison with NaN is false, so a NaN width would slip through
  // the range tests below.
  for (float part : box)
    if (!std::isfinite(part)) return std::string(field) + ": must hold finite numbers";
  // Only a box with both width and height 0 counts as left out; 0 by 0.3 goes on and fails the
  // size test.
  if (mayBeEmpty && box[2] == 0 && box[3] == 0) return {};
  if (box[2] <= 0 || box[3] <= 0 || box[2] > 5 || box[3] > 5)
    return std::string(field) + ": width and height must be above 0 and at most 5, got " +
           Text(box[2]) + " by " + Text(box[3]);
  // A box may start up to 1 below the feet, which attacks in the air use: the standard Jumping
  // Kick starts at -0.3.
  if (std::fabs(box[0]) > 5 || box[1] < -1 || box[1] > 5)
    return std::string(field) + ": must lie within 5 units of the fighter, got x " + Text(box[0]) +
           ", y " + Text(box[1]);
  return {};
}

// The list is complete before this runs, so all its checks have been made; their order decides
// only which problem is reported.
std::string First(std::initializer_list<std::string> problems) {
  for (const std::string& p : problems)
    if (!p.empty()) return p;
  return {};
}

std::string Named(const MoveRecord& move, const std::string& problem) {
  return "move \"" + move.name + "\": " + problem;
}

}  // namespace

std::string MoveRecord::Problem() const {
  if (name.empty()) return "name: must not be empty";
  // The limit for invulnerable depends on two other fields: Rising Knee has 4 + 7 = 11 steps and
  // uses 6. If startup or active is itself out of range, its own problem stands earlier in the
  // list and is reported instead.
  std::string p = First({
      OneOf("button", button, {"lp", "hp", "lk", "hk", "throw"}),
      OneOf("stance", stance, {"stand", "crouch", "air"}),
      OneOf("motion", motion, {"", "qcf", "qcb", "dp", "forward", "back"}),
      OneOf("level", level, {"high", "mid", "low", "overhead"}),
      OutOf("startup", startup, 1, 60),
      OutOf("active", active, 1, 30),
      OutOf("recovery", recovery, 0, 90),
      OutOf("damage", damage, 0, 1000),
      OutOf("hitStun", hitStun, 0, 120),
      OutOf("blockStun", blockStun, 0, 120),
      OutOf("pushback", pushback, 0.0f, 3.0f),
      BoxProblem("hit", hit, false),
      BoxProblem("hurt", hurt, true),
      OutOf("advance", advance, -3.0f, 3.0f),
      OutOf("invulnerable", invulnerable, 0, startup + active),
  });
  if (!p.empty()) return p;
  // Rules between fields come after the list, when button, stance and motion are known to be
  // allowed words.
  if (button == "throw" && stance != "stand") return "stance: a throw is made standing";
  if (stance == "air" && !motion.empty()) return "motion: an attack in the air takes none";
  return {};
}

std::string FighterStyle::Problem() const {
  std::string p = First({
      OutOf("backWalkSpeed", backWalkSpeed, 0.0f, 20.0f),
      OutOf("dashSpeed", dashSpeed, 0.0f, 40.0f),
      OutOf("dashSteps", dashSteps, 1, 60),
      OutOf("backDashSpeed", backDashSpeed, 0.0f, 40.0f),
      OutOf("backDashSteps", backDashSteps, 1, 60),
      OutOf("jumpHeight", jumpHeight, 0.2f, 5.0f),
      OutOf("jumpSteps", jumpSteps, 8, 120),
      OutOf("jumpSpeed", jumpSpeed, 0.0f, 20.0f),
      BoxProblem("standHurt", standHurt, false),
      BoxProblem("crouchHurt", crouchHurt, false),
      BoxProblem("airHurt", airHurt, false),
  });
  if (!p.empty()) return p;
  // Each move is compared only with those before it, so the later of two moves with the same name
  // is the one reported.
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const MoveRecord& move = moves[i];
    if (std::string own = move.Problem(); !own.empty()) return Named(move, own);
    for (std::size_t j = 0; j < i; ++j)
      if (moves[j].name == move.name) return Named(move, "name: given to two moves");
  }
  // Cancels get a second pass because a move may name one that stands later in the list, or
  // itself, as Jab does. By now the names are unique, so a name found means exactly one move.
  for (const MoveRecord& move : moves) {
    for (const std::string& target : move.cancels) {
      const auto it = std::find_if(moves.begin(), moves.end(),
                                   [&](const MoveRecord& m) { return m.name == target; });
      if (it == moves.end()) return Named(move, "cancels: no move named \"" + target + "\"");
      // An attack in the air can follow only from a move that is itself made in the air.
      if (it->stance == "air" && move.stance != "air")
        return Named(move, "cancels: \"" + target + "\" is made in the air");
    }
  }
  return {};
}

// Built on the first call and kept until the program ends, so callers may hold the reference.
// Problem() is not run here; edits have to keep to its limits and to matching cancel names.
const FighterStyle& FighterStyle::Standard() {
  static const FighterStyle style = [] {
    FighterStyle s;
    auto add = [&s](MoveRecord m) { s.moves.push_back(std::move(m)); };
    MoveRecord m;
    // Resetting before each move restores the defaults of MoveRecord. Without it a move would
    // inherit what it doesn't set, such as the cancels or hurt box of the one before.
    m = {};
    m.name = "Jab", m.button = "lp", m.startup = 4, m.active = 2, m.recovery = 7;
    m.damage = 30, m.hitStun = 15, m.blockStun = 11, m.pushback = 0.12f;
    // The box spans 1.3 to 1.55 in height, above the default crouchHurt, which ends at 1.1, so a
    // crouching fighter is under it.
    m.level = "high", m.hit = {0.2f, 1.3f, 0.7f, 0.25f};
    m.cancels = {"Jab", "Rush Palm", "Rising Knee"};
    add(m);
    m = {};
    m.name = "Straight", m.button = "hp", m.startup = 7, m.active = 3, m.recovery = 16;
    m.damage = 70, m.hitStun = 20, m.blockStun = 14, m.pushback = 0.4f;
    // The hit box reaches 0.25 + 0.85 = 1.1 forward and the move's own hurt box 0.2 + 0.6 = 0.8,
    // so the last 0.3 of reach exposes nothing extra.
    m.level = "high", m.hit = {0.25f, 1.25f, 0.85f, 0.3f}, m.hurt = {0.2f, 1.2f, 0.6f, 0.3f};
    m.cancels = {"Rush Palm", "Rising Knee"};
    add(m);
    m = {};
    m.name = "Snap Kick", m.button = "lk", m.startup = 5, m.active = 3, m.recovery = 9;
    m.damage = 35, m.hitStun = 15, m.blockStun = 11, m.pushback = 0.3f;
    m.hit = {0.2f, 0.7f, 0.75f, 0.3f};
    m.cancels = {"Rush Palm"};
    add(m);
    m = {};
    m.name = "Roundhouse", m.button = "hk", m.startup = 10, m.active = 4, m.recovery = 20;
    m.damage = 90, m.hitStun = 22, m.blockStun = 15, m.pushback = 0.55f;
    m.hit = {0.25f, 1.0f, 1.0f, 0.4f}, m.hurt = {0.2f, 0.9f, 0.7f, 0.4f};
    add(m);
    m = {};
    m.name = "Low Kick", m.button = "lk", m.stance = "crouch", m.startup = 5, m.active = 3;
    m.recovery = 9, m.damage = 28, m.hitStun = 14, m.blockStun = 10, m.pushback = 0.25f;
    m.level = "low", m.hit = {0.2f, 0.05f, 0.8f, 0.25f};
    m.cancels = {"Rush Palm"};
    add(m);
    m = {};
    m.name = "Sweep", m.button = "hk", m.stance = "crouch", m.startup = 9, m.active = 4;
    m.recovery = 24, m.damage = 80, m.hitStun = 20, m.blockStun = 12, m.pushback = 0.4f;
    m.level = "low", m.knockDown = true, m.hit = {0.2f, 0.0f, 1.05f, 0.3f};
    add(m);
    m = {};
    m.name = "Low Punch", m.button = "lp", m.stance = "crouch", m.startup = 4, m.active = 2;
    m.recovery = 8, m.damage = 25, m.hitStun = 14, m.blockStun = 10, m.pushback = 0.12f;
    m.hit = {0.2f, 0.8f, 0.6f, 0.25f};
    m.cancels = {"Low Punch", "Rush Palm"};
    add(m);
    m = {};
    m.name = "Uppercut", m.button = "hp", m.stance = "crouch", m.startup = 6, m.active = 4;
    m.recovery = 18, m.damage = 75, m.hitStun = 22, m.blockStun = 13, m.pushback = 0.45f;
    m.hit = {0.1f, 1.0f, 0.55f, 1.1f};
    m.cancels = {"Rising Knee"};
    add(m);
    m = {};
    m.name = "Jumping Kick", m.button = "hk", m.stance = "air", m.startup = 5, m.active = 8;
    m.recovery = 4, m.damage = 70, m.hitStun = 20, m.blockStun = 12, m.pushback = 0.3f;
    m.level = "overhead", m.hit = {0.1f, -0.3f, 0.8f, 0.65f};
    add(m);
    m = {};
    m.name = "Jumping Punch", m.button = "lp", m.stance = "air", m.startup = 4, m.active = 6;
    m.recovery = 4, m.damage = 40, m.hitStun = 16, m.blockStun = 10, m.pushback = 0.25f;
    m.level = "overhead", m.hit = {0.15f, 0.1f, 0.6f, 0.45f};
    add(m);
    m = {};
    m.name = "Throw", m.button = "throw", m.startup = 4, m.active = 2, m.recovery = 20;
    // Stance stays at the default "stand", the only one Problem() accepts for a throw.
    m.damage = 110, m.hitStun = 0, m.blockStun = 0, m.pushback = 0;
    m.knockDown = true, m.hit = {0.1f, 0.5f, 0.55f, 1.0f};
    add(m);
    m = {};
    m.name = "Rush Palm", m.button = "hp", m.motion = "qcf", m.startup = 11, m.active = 4;
    m.recovery = 22, m.damage = 95, m.hitStun = 24, m.blockStun = 16, m.pushback = 0.8f;
    // Shares its button with Straight; the motion tells them apart. The box starts at 1.05, just
    // low enough to overlap the default crouchHurt, which ends at 1.1.
    m.hit = {0.25f, 1.05f, 0.8f, 0.45f}, m.advance = 1.4f;
    add(m);
    m = {};
    m.name = "Rising Knee", m.button = "lk", m.motion = "dp", m.startup = 4, m.active = 7;
    m.recovery = 28, m.damage = 100, m.hitStun = 26, m.blockStun = 18, m.pushback = 0.5f;
    // The 6 invulnerable steps cover the 4 of startup and the first 2 of the 7 active ones.
    m.knockDown = true, m.hit = {0.1f, 0.6f, 0.6f, 1.6f}, m.invulnerable = 6;
    add(m);
    return s;
  }();
  return style;
}

}  // namespace ringside
