// The rules of the fight, one case each, on the standard move set: both players by hand,
// close together, the fight called at once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/framework/fight/FightLoop.h"

namespace ringside {
namespace {

// Keeps alerts as "player message", with 0 for an alert that belongs to no fighter, and sounds
// without who made them. Both lists grow until a test or Start empties them.
class Heard : public FightEvents {
 public:
  std::vector<std::string> alerts;
  std::vector<FightSound> sounds;
  void OnAlert(const std::string& message, const Fighter* who) override {
    alerts.push_back(std::to_string(who ? who->player : 0) + " " + message);
  }
  void OnSound(FightSound sound, const Fighter*, int) override { sounds.push_back(sound); }
  bool HasAlert(const std::string& line) const {
    return std::find(alerts.begin(), alerts.end(), line) != alerts.end();
  }
  bool HasSound(FightSound sound) const {
    return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
  }
};

// Inputs by step: what each player does `at` steps into the fight.
using Plan = std::function<FightInput(int at, const FightLoop&)>;

FightInput None(int, const FightLoop&) { return {}; }

FightInput Held(int horizontal, int vertical) {
  FightInput in;
  in.horizontal = horizontal;
  in.vertical = vertical;
  return in;
}

// Holds one loop at a time. loop is declared after heard, so it is destroyed first and its
// listener pointer stays valid to the end.
struct FightRulesTest : ::testing::Test {
  FightConfig config;
  Heard heard;
  std::unique_ptr<FightLoop> loop;

  void Start(float distance = 1.0f) {
    // Without an intro the fight is on from the first step, so the step numbers in a plan count
    // from the start of the fight. The lists are emptied after Begin, which drops the round's
    // opening alerts.
    config.roundIntroTime = 0;
    config.startDistance = distance;
    loop = std::make_unique<FightLoop>(config, 1);
    loop->SetListener(&heard);
    FighterSetup a, b;
    a.name = "A";
    b.name = "B";
    loop->Begin(a, b);
    heard.alerts.clear();
    heard.sounds.clear();
  }
  void Run(int steps, const Plan& p1, const Plan& p2) {
    // at starts from 0 in each call. Both plans read the loop before it steps, so they see the
    // same state.
    for (int at = 0; at < steps; ++at) loop->FixedStep(p1(at, *loop), p2(at, *loop));
  }
  const Fighter& P(int player) const { return loop->fighter(player); }
  int Damage(int player) const { return P(player).maxLife - P(player).life; }
  // Looks the move up by name in player 1's kit, since a fighter reports its move as an index; -1
  // if no move has that name.
  int Move(const char* name) const {
    const auto& moves = loop->kit(1).moves;
    for (std::size_t i = 0; i < moves.size(); ++i)
      if (moves[i].name == name) return static_cast<int>(i);
    return -1;
  }
};

// Player 2 presses one button; player 1 holds a guard, standing or crouching.
struct GuardCase {
  const char* what;
  int vertical;       // player 2's stance for the attack
  bool lightKick;     // else heavy punch
  int guardVertical;  // player 1 holds back with this vertical
  // Told apart by damage and the Block sound: Hit has damage and no Block sound, Blocked has the
  // sound and no damage, Missed has neither.
  enum Result { Hit, Blocked, Missed } result;
};

class GuardRule : public FightRulesTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(GuardRule, ALowIsGuardedCrouchingAndAHighOneStandingOrUnderIt) {
  const GuardCase c = GetParam();
  Start();
  // Player 1 stands at the left facing right: back is left.
  const FightInput guard = Held(-1, c.guardVertical);
  Run(
      40, [&](int, const FightLoop&) { return guard; },
      [&](int at, const FightLoop&) {
        FightInput in = Held(0, c.vertical);
        // The button is down in step 2 alone, while the stance is held from step 0, so the attack
        // starts from the wanted stance. lightKick picks exactly one of the two buttons.
        in.lightKick = at == 2 && c.lightKick;
        in.heavyPunch = at == 2 && !c.lightKick;
        return in;
      });
  EXPECT_EQ(Damage(1) > 0, c.result == GuardCase::Hit);
  EXPECT_EQ(heard.HasSound(FightSound::Block), c.result == GuardCase::Blocked);
}

// The last argument turns what into the test's name, so each text must be unique and made of
// letters, digits or underscores only.
INSTANTIATE_TEST_SUITE_P(
    Heights, GuardRule,
    ::testing::Values(GuardCase{"LowKickAgainstAStandingGuard", -1, true, 0, GuardCase::Hit},
                      GuardCase{"LowKickAgainstACrouchingGuard", -1, true, -1, GuardCase::Blocked},
                      GuardCase{"KickAgainstACrouchingGuard", 0, true, -1, GuardCase::Blocked},
                      GuardCase{"StraightAgainstAStandingGuard", 0, false, 0, GuardCase::Blocked},
                      GuardCase{"StraightOverACrouch", 0, false, -1, GuardCase::Missed}),
    [](const ::testing::TestParamInfo<GuardCase>& info) { return std::string(info.param.what); });

// Crouching (-1) must let the jump kick through, standing (0) must stop it: the reverse of the low
// kick in the guard cases.
TEST_F(FightRulesTest, AJumpingAttackMustBeGuardedStanding) {
  for (int guardVertical : {-1, 0}) {
    heard = {};
    Start(2.2f);
    Run(
        80, [&](int, const FightLoop&) { return Held(-1, guardVertical); },
        [&](int at, const FightLoop& l) {
          FightInput in = Held(at < 2 ? -1 : 0, at < 2 ? 1 : 0);  // jump in toward player 1
          // The kick is tied to the attacker's own airStep, not to the step of the plan, so it
          // does not depend on how long the take-off lasts. airStep is 22 in one step of the jump,
          // which makes it a single press.
          in.heavyKick = l.fighter(2).action == FighterAction::Air && l.fighter(2).airStep == 22;
          return in;
        });
    EXPECT_EQ(Damage(1) > 0, guardVertical == -1) << "guard vertical " << guardVertical;
  }
}

TEST_F(FightRulesTest, AFreshBlockJustBeforeTheHitParriesAndLeavesTheAttackerOpen) {
  Start();
  // The straight hits 8 steps after its press; a block tapped 4 steps before that parries.
  Run(
      60,
      [&](int at, const FightLoop&) {
        FightInput in;
        // The punch pressed at step 1 lands at 9, so this tap at 5 comes 4 steps before it.
        in.block = at == 5;
        return in;
      },
      [&](int at, const FightLoop&) {
        FightInput in;
        in.heavyPunch = at == 1;
        return in;
      });
  EXPECT_EQ(Damage(1), 0);
  EXPECT_TRUE(heard.HasAlert("1 Parry!"));
  EXPECT_TRUE(heard.HasSound(FightSound::Parry));
  const FightState s = loop->Save();
  EXPECT_EQ(s.lastResult, 3);
  EXPECT_TRUE(s.advantageKnown);
  // The advantage is counted from the attacker's side, so a negative number means that the
  // attacker recovers later.
  EXPECT_LT(s.advantage, -10) << "the parrying fighter acts well before the attacker";
}

TEST_F(FightRulesTest, ABlockTappedTooEarlyDoesNotParry) {
  Start();
  Run(
      60,
      [&](int at, const FightLoop&) {
        FightInput in;
        // The punch pressed at step 4 lands at 12, twelve steps after the tap. By then the tap
        // neither parries nor guards, so the hit does damage.
        in.block = at == 0;
        return in;
      },
      [&](int at, const FightLoop&) {
        FightInput in;
        in.heavyPunch = at == 4;
        return in;
      });
  EXPECT_GT(Damage(1), 0);
  EXPECT_FALSE(heard.HasAlert("1 Parry!"));
}

TEST_F(FightRulesTest, AHitDuringTheOpponentsStartUpIsACounterHitAndHurtsMore) {
  // Plays the same jab against an idle opponent and against one who has just begun a heavy kick.
  // Each call starts a fresh fight with an empty record, so the alerts checked after it belong to
  // that call alone.
  auto jabInto = [&](bool opponentStarts) {
    heard = {};
    Start();
    Run(
        40,
        [&](int at, const FightLoop&) {
          FightInput in;
          in.heavyKick = opponentStarts && at == 0;  // the roundhouse starts up for 10 steps
          return in;
        },
        [&](int at, const FightLoop&) {
          FightInput in;
          in.lightPunch = at == 2;
          return in;
        });
    return Damage(1);
  };
  const int plain = jabInto(false);
  EXPECT_FALSE(heard.HasAlert("2 Counter Hit!"));
  const int counter = jabInto(true);
  EXPECT_TRUE(heard.HasAlert("2 Counter Hit!"));
  EXPECT_TRUE(heard.HasAlert("2 First Hit!"));
  EXPECT_GT(counter, plain);
  EXPECT_TRUE(loop->fighter(1).counterHit);
}

TEST_F(FightRulesTest, AThrowBeatsAGuardAndAThrowInTimeBreaksIt) {
  for (int breakAt : {-1, 3, 20}) {
    heard = {};
    Start(0.8f);
    Run(
        90,
        [&](int at, const FightLoop&) {
          FightInput in;
          in.grab = at == 1;
          return in;
        },
        [&](int at, const FightLoop&) {
          FightInput in = Held(1, 0);  // player 2 guards: back is right
          // breakAt 3 presses at step 8, seven steps after the throw's own press, and breaks it;
          // 20 presses at step 25, too late. The test for breakAt >= 0 is needed because -1 + 5
          // would otherwise press at step 4.
          in.grab = breakAt >= 0 && at == breakAt + 5;  // the grab lands after its start-up
          return in;
        });
    const bool broken = breakAt == 3;
    EXPECT_EQ(Damage(2) == 0, broken) << "break at " << breakAt;
    EXPECT_EQ(heard.HasSound(FightSound::ThrowBreak), broken) << "break at " << breakAt;
    EXPECT_EQ(heard.HasSound(FightSound::Throw), !broken) << "break at " << breakAt;
  }
}

TEST_F(FightRulesTest, AJabCancelsIntoASpecialByItsMotionForAComboOfTwo) {
  // The jab is pressed at step 0 and the motion runs over steps 5 to 7. The special has to start
  // out of the jab while its hit still holds the opponent, or the second hit would not count as a
  // combo.
  Start(1.1f);
  // Jab, then down, down-forward, forward + heavy punch while it hits.
  Run(
      80,
      [&](int at, const FightLoop&) {
        FightInput in;
        in.lightPunch = at == 0;
        if (at == 5) in = Held(0, -1);
        if (at == 6) in = Held(1, -1);
        if (at == 7) {
          in = Held(1, 0);
          in.heavyPunch = true;
        }
        return in;
      },
      None);
  EXPECT_TRUE(heard.HasAlert("1 2 hits combo!"));
  EXPECT_EQ(loop->Save().lastMove, Move("Rush Palm"));
}

TEST_F(FightRulesTest, TheMotionChoosesTheMoveAndAHeldDirectionDoesNot) {
  Start(3.0f);
  int started = -1;
  Run(
      4,
      [&](int at, const FightLoop& l) {
        // Gives down at step 0, down-forward at 1 and forward from 2 on, where the punch is
        // pressed. The second half of the test holds forward only, and the same button then gives
        // the Straight.
        FightInput in = Held(at == 0 ? 0 : 1, at < 2 ? -1 : 0);
        in.heavyPunch = at == 2;
        if (l.fighter(1).action == FighterAction::Attack) started = l.fighter(1).move;
        return in;
      },
      None);
  // A plan sees the state before its step, so a move begun in the last step shows only after Run.
  if (P(1).action == FighterAction::Attack) started = P(1).move;
  EXPECT_EQ(started, Move("Rush Palm"));
  Start(3.0f);
  Run(
      2,
      [&](int at, const FightLoop&) {
        FightInput in = Held(1, 0);
        in.heavyPunch = at == 1;
        return in;
      },
      None);
  EXPECT_EQ(P(1).move, Move("Straight"));
}

TEST_F(FightRulesTest, JumpingOverTheOpponentTurnsBothAround) {
  Start(1.5f);
  ASSERT_EQ(P(1).facing, 1);
  // Up and forward are held for 3 steps and then released, so the turn has to come from the new
  // positions and not from an input. Facing is 1 toward larger positions and -1 toward smaller
  // ones.
  Run(
      70, [&](int at, const FightLoop&) { return at < 3 ? Held(1, 1) : Held(0, 0); }, None);
  EXPECT_GT(P(1).position, P(2).position);
  EXPECT_EQ(P(1).facing, -1);
  EXPECT_EQ(P(2).facing, 1);
  EXPECT_TRUE(heard.HasSound(FightSound::Jump));
  EXPECT_TRUE(heard.HasSound(FightSound::Land));
}

TEST_F(FightRulesTest, ADoubleTapDashesFartherThanAWalk) {
  auto travel = [&](bool tap) {
    Start(6.0f);
    const int from = P(1).position;
    Run(
        16,
        [&](int at, const FightLoop&) { return Held(tap && at == 1 ? 0 : 1, 0); }, None);
    return P(1).position - from;
  };
  const int walked = travel(false);
  const int dashed = travel(true);
  EXPECT_GT(dashed, walked + 500);
}

// A bad value in a move list is one error naming the move and the field.
TEST(FighterStyleCheck, ABadValueNamesTheMoveAndTheField) {
  struct Case {
    std::function<void(MoveRecord&)> spoil;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {[](MoveRecord& m) { m.startup = 0; }, "move \"Jab\": startup: must be from 1 to 60, got 0"},
      {[](MoveRecord& m) { m.button = "x"; }, "move \"Jab\": button: must be one of"},
      {[](MoveRecord& m) { m.hit[2] = 0; }, "move \"Jab\": hit: width and height"},
      {[](MoveRecord& m) { m.cancels = {"Nothing"}; },
       "move \"Jab\": cancels: no move named \"Nothing\""},
      {[](MoveRecord& m) { m.name = "Straight"; }, "move \"Straight\": name: given to two moves"},
  };
  for (const Case& c : cases) {
    FighterStyle style = FighterStyle::Standard();
    // Every case spoils the first move of a fresh standard style, so no error carries over to the
    // next case. The text is compared as a prefix, which leaves the rest of the message free.
    c.spoil(style.moves[0]);
    EXPECT_EQ(style.Problem().rfind(c.expected, 0), 0u) << style.Problem();
    FighterSetup setup;
    setup.name = "Kaito";
    setup.style = style;
    FightLoop loop(FightConfig{}, 1);
    try {
      // Begin must refuse the style with the same text, put after the fighter's name. Getting past
      // this call is itself the failure.
      loop.Begin(setup, FighterSetup{});
      ADD_FAILURE() << "accepted: " << c.expected;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("fighter \"Kaito\": " + c.expected), std::string::npos)
          << e.what();
    }
  }
  EXPECT_EQ(FighterStyle::Standard().Problem(), "");
}

}  // namespace
}  // namespace ringside
