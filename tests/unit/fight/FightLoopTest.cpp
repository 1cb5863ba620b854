/*
 * Drives FightLoop step by step or through its Force commands, and judges the battle mainly by the
 * text lines a Recorder makes of its events. Settings go into a FightConfig before the loop is
 * built, and the Recorder is attached before Begin. RunBattle then asks a policy for both players'
 * inputs ahead of each step, until the battle ends or a step limit is reached. Comparing whole
 * sequences and counting steps works because config, seed and inputs together decide the fight.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/fight/FightLoop.h"

namespace ringside {
namespace {

// A null fighter becomes "none", as in "alert none Round 1", where the message is about the round
// and not about a player.
std::string Who(const Fighter* f) { return f ? "P" + std::to_string(f->player) : "none"; }

// Writes every event as one line, so a test compares whole sequences.
class Recorder : public FightEvents {
 public:
  std::vector<std::string> events;
  bool withLife = false;  // life and hit events are noisy; most tests leave them out

  void OnBattleBegin(const Fighter& p1, const Fighter& p2) override {
    events.push_back("begin " + Who(&p1) + " " + Who(&p2));
  }
  void OnRoundBegin(int round) override { events.push_back("round " + std::to_string(round)); }
  void OnAlert(const std::string& message, const Fighter* who) override {
    events.push_back("alert " + Who(who) + " " + message);
  }
  // " perfect" is worked out here from the winner's life at delivery: a winner left at 750 of 1000
  // gives "roundend P2 1-0", one still at 1000 gets the suffix.
  void OnRoundEnd(const Fighter& winner, const Fighter& loser) override {
    events.push_back("roundend " + Who(&winner) + " " + std::to_string(winner.roundsWon) + "-" +
                     std::to_string(loser.roundsWon) +
                     (winner.life == winner.maxLife ? " perfect" : ""));
  }
  void OnTimeOver() override { events.push_back("timeover"); }
  void OnBattleEnd(const Fighter& winner, const Fighter& loser) override {
    events.push_back("end " + Who(&winner) + " " + std::to_string(winner.roundsWon) + "-" +
                     std::to_string(loser.roundsWon));
  }
  void OnLifeChanged(const Fighter& f) override {
    if (withLife) events.push_back("life " + Who(&f) + " " + std::to_string(f.life));
  }
  void OnHit(const Fighter& attacker, const Fighter& target, int damage) override {
    if (withLife) {
      events.push_back("hit " + Who(&attacker) + ">" + Who(&target) + " " + std::to_string(damage));
    }
  }

  bool Has(const std::string& line) const {
    return std::find(events.begin(), events.end(), line) != events.end();
  }
  // Finds the first occurrence only, and gives -1 when the line never came.
  int IndexOf(const std::string& line) const {
    auto it = std::find(events.begin(), events.end(), line);
    return it == events.end() ? -1 : static_cast<int>(it - events.begin());
  }
};

FighterSetup Named(std::string name) {
  FighterSetup s;
  s.name = std::move(name);
  return s;
}

// A fixed policy: walk in and jab whenever free and in reach.
FightInput Presser(const FightLoop& loop, int player) {
  const Fighter& self = loop.fighter(player);
  // Players are numbered 1 and 2, so 3 - player is always the opponent.
  const Fighter& other = loop.fighter(3 - player);
  FightInput in;
  const int distance = std::abs(other.position - self.position);
  // Positions are compared on one axis. Within 900 the policy stands still and presses only while
  // free; farther away it walks, with 1 toward larger positions and -1 toward smaller ones.
  if (distance <= 900) {
    in.lightPunch = self.IsFree();
  } else {
    in.horizontal = other.position > self.position ? 1 : -1;
  }
  return in;
}

// Steps until the battle ends or the limit runs out; returns the steps taken.
template <typename Policy>
int RunBattle(FightLoop& loop, Policy policy, int limit = 200000) {
  int steps = 0;
  // The policy sees the state before the step and gives both inputs at once, so neither player
  // reacts to the other's input of the same step. The limit keeps a battle that never ends from
  // hanging the test; reaching it is no failure by itself, so callers check IsRunning or the
  // events.
  while (loop.IsRunning() && steps < limit) {
    auto [p1, p2] = policy(loop);
    loop.FixedStep(p1, p2);
    ++steps;
  }
  return steps;
}

struct FightLoopTest : ::testing::Test {
  FightConfig config;
  Recorder recorder;

  // Builds the loop from config as it stands now, so a test changes config first. The listener is
  // the fixture's own recorder, which outlives a loop held in the test body.
  FightLoop Make(std::uint32_t seed = 7) {
    FightLoop loop(config, seed);
    loop.SetListener(&recorder);
    return loop;
  }
};

struct MatchCase {
  int rounds;
  int needed;
};

class FightMatchRule : public ::testing::TestWithParam<MatchCase> {};

// Wins every needed round for player 1 by command. With 5 rounds, 1 and 2 wins must not decide the
// match and the third must; with 2 rounds, one win is exactly half and not enough.
TEST_P(FightMatchRule, BattleEndsWhenMoreThanHalfTheRoundsAreWon) {
  const MatchCase c = GetParam();
  FightConfig config;
  config.rounds = c.rounds;
  Recorder recorder;
  FightLoop loop(config, 1);
  loop.SetListener(&recorder);
  loop.Begin(Named("A"), Named("B"));
  for (int won = 1; won <= c.needed; ++won) {
    EXPECT_EQ(FightLoop::IsMatchWon(won, c.rounds), won == c.needed);
    ASSERT_TRUE(loop.ForceRoundWin(1, false));
    EXPECT_EQ(recorder.events.back(), "roundend P1 " + std::to_string(won) + "-0");
    // The round number does not move on at a round's end, only when the next round begins, so
    // after the n-th win it still reads n.
    EXPECT_EQ(loop.currentRound(), won);
  }
  // The battle ends a few steps after the deciding round end, not at once.
  EXPECT_TRUE(loop.IsRunning());
  EXPECT_FALSE(recorder.Has("end P1 " + std::to_string(c.needed) + "-0"));
  // Empty inputs let the pause after the last round run out. The 600 steps are only an upper
  // bound, and the last two events show that nothing comes between the round end and the battle
  // end.
  RunBattle(
      loop,
      [](const FightLoop&) {
        return std::pair{FightInput{}, FightInput{}};
      },
      600);
  EXPECT_FALSE(loop.IsRunning());
  EXPECT_EQ(recorder.events.back(), "end P1 " + std::to_string(c.needed) + "-0");
  EXPECT_EQ(recorder.events.end()[-2], "roundend P1 " + std::to_string(c.needed) + "-0");
}

INSTANTIATE_TEST_SUITE_P(Rounds, FightMatchRule,
                         ::testing::Values(MatchCase{1, 1}, MatchCase{2, 2}, MatchCase{3, 2},
                                           MatchCase{5, 3}));

TEST_F(FightLoopTest, SplitRoundsGoOnUntilOneFighterHasTheMajority) {
  config.rounds = 2;  // 1-1 decides nothing: a third round is played
  FightLoop loop = Make();
  loop.Begin(Named("A"), Named("B"));
  loop.ForceRoundWin(1, false);
  loop.ForceRoundWin(2, false);
  EXPECT_TRUE(loop.IsRunning());
  loop.ForceRoundWin(2, false);
  RunBattle(
      loop,
      [](const FightLoop&) {
        return std::pair{FightInput{}, FightInput{}};
      },
      600);
  EXPECT_EQ(recorder.events.back(), "end P2 2-1");
  EXPECT_EQ(loop.currentRound(), 3);
}

// Runs a battle by commands alone, without a single FixedStep. Commands return false when there is
// no battle to act on or when it is already decided. Alerts fill in %round%, and fill in
// %character% and %combo% only if a player is given: for player 0 the text "%character%" stays as
// it is.
TEST_F(FightLoopTest, ScenarioCommandsGiveEventsInOrder) {
  FightLoop loop = Make();
  recorder.withLife = true;
  EXPECT_FALSE(loop.ForceRoundWin(1, true));  // no battle yet
  EXPECT_FALSE(loop.ForceAlert(0, "x"));
  loop.Begin(Named("Ann"), Named("Bo"));
  loop.ForceAlert(1, "%character% +%combo%");
  loop.ForceAlert(0, "Round %round% for %character%");
  loop.ForceRoundWin(2, false);                // not perfect: the winner loses a quarter
  loop.ForceRoundWin(1, true);                 // between rounds: the next round begins first
  loop.ForceTimeOver();                        // round 3 starts, equal life, nobody hit: player 2
  EXPECT_FALSE(loop.ForceRoundWin(1, false));  // decided: waiting for the battle end
  // The forced winner gets the battle although player 2 leads 2-1 in rounds, which is why the last
  // line reads "end P1 1-2".
  loop.ForceBattleEnd(1);
  EXPECT_FALSE(loop.IsRunning());
  EXPECT_FALSE(loop.ForceTimeOver());
  const std::vector<std::string> expected = {
      "begin P1 P2",
      "round 1",
      "alert none Round 1",
      "alert P1 Ann +0",
      "alert none Round 1 for %character%",
      "life P2 750",
      "life P1 0",
      "roundend P2 1-0",
      // Delivered after the command: the fighters read as it left them.
      "life P1 1000",
      "life P2 0",
      "round 2",
      "alert none Round 2",
      "life P2 0",
      "roundend P1 1-1 perfect",
      "life P2 1000",
      "round 3",
      "alert none Round 3",
      "timeover",
      "roundend P2 2-1 perfect",
      "end P1 1-2",
  };
  // Compares the whole list, so an extra, missing or swapped event fails. "life P2 0" stands twice
  // in round 2: the first of them belongs to the refill at the round's start, but is delivered
  // once the command has already taken the life away.
  EXPECT_EQ(recorder.events, expected);
}

TEST_F(FightLoopTest, RoundCallThenFightCallThenTimeOverGoesToMoreLife) {
  config.roundTime = 3;
  config.rounds = 1;
  FightLoop loop = Make();
  loop.Begin(Named("A"), Named("B"));
  EXPECT_FLOAT_EQ(loop.roundTimeLeft(), 3.0f);
  bool punched = false;
  int steps = RunBattle(loop, [&](const FightLoop& l) {
    FightInput p1;
    // Player 1 acts only in the Fighting phase and stops once player 2 has lost life. One hit is
    // enough to be ahead at time over, and since player 2 never acts, the win is perfect.
    if (!punched && l.phase() == FightLoop::Phase::Fighting) {
      p1 = Presser(l, 1);
      punched = l.fighter(2).life < l.fighter(2).maxLife;
    }
    return std::pair{p1, FightInput{}};
  });
  EXPECT_FALSE(loop.IsRunning());
  // Intro 1.5 s, round 3 s, battle end pause 1 s at 60 steps per second; the punch's hit
  // stop holds the clock for a few steps.
  EXPECT_GE(steps, 90 + 180 + 60);
  // With no hit stop the sum is 90 + 180 + 60 = 330 steps; one punch may add at most hitStopHeavy
  // to it.
  EXPECT_LE(steps, 90 + 180 + 60 + config.rules.hitStopHeavy);
  const std::vector<std::string> expected = {
      "begin P1 P2",         "round 1",  "alert none Round 1",      "alert none Fight!",
      "alert P1 First Hit!", "timeover", "roundend P1 1-0 perfect", "end P1 1-0",
  };
  EXPECT_EQ(recorder.events, expected);
}

TEST_F(FightLoopTest, TimeOverWithEqualLifeGoesToTheFirstHitter) {
  config.roundTime = 4;
  FightLoop loop = Make();
  loop.Begin(Named("A"), Named("B"));
  // Player 1 closes in and lands one punch, then player 2 answers with one.
  int landed[3] = {0, 0, 0};
  // The limit is 90 intro steps, 240 for the 4 second round and 40 more for hit stops. It ends the
  // run shortly after time over, so the round end is still the last event.
  RunBattle(
      loop,
      [&](const FightLoop& l) {
        FightInput in[2];
        if (l.phase() == FightLoop::Phase::Fighting) {
          // Player 1 attacks until his hit is counted, then player 2 until hers is, then nobody.
          // The counts are read after the turn is chosen, so the turn passes one step after a hit
          // shows.
          const int turn = landed[1] == 0 ? 1 : landed[2] == 0 ? 2 : 0;
          if (turn != 0) in[turn - 1] = Presser(l, turn);
          for (int p = 1; p <= 2; ++p) landed[p] = l.fighter(p).hitsThisRound;
        }
        return std::pair{in[0], in[1]};
      },
      90 + 240 + 40);
  EXPECT_EQ(loop.fighter(1).life, loop.fighter(2).life);
  EXPECT_LT(loop.fighter(1).life, loop.fighter(1).maxLife);
  EXPECT_EQ(recorder.events.back(), "roundend P1 1-0");
  // Nothing is recorded between the two lines, so player 2's later punch raised no First Hit of
  // its own.
  EXPECT_EQ(recorder.IndexOf("alert P1 First Hit!") + 1, recorder.IndexOf("timeover"));
}

TEST_F(FightLoopTest, DoubleKnockOutInATradeGoesToPlayerTwo) {
  config.rounds = 1;
  FightLoop loop = Make();
  FighterSetup a = Named("A");
  a.maxLife = 30;  // one jab each
  loop.Begin(a, a);
  // Both run the same policy from mirrored positions, so their jabs land in the same step. Each
  // then gets a First Hit alert, and with both at 0 life the round goes to player 2.
  RunBattle(loop, [](const FightLoop& l) { return std::pair{Presser(l, 1), Presser(l, 2)}; });
  EXPECT_EQ(loop.fighter(1).life, 0);
  EXPECT_EQ(loop.fighter(2).life, 0);
  const std::vector<std::string> tail(recorder.events.end() - 4, recorder.events.end());
  const std::vector<std::string> expected = {"alert P1 First Hit!", "alert P2 First Hit!",
                                             "roundend P2 1-0", "end P2 1-0"};
  EXPECT_EQ(tail, expected);
}

TEST_F(FightLoopTest, JabsChainIntoCombosWhoseDamageFallsUntilKnockOut) {
  config.rules.bufferSteps = 12;
  config.rounds = 1;
  FightLoop loop = Make();
  recorder.withLife = true;
  loop.Begin(Named("A"), Named("B"));
  // Jabs pressed all the time chain through their cancels into long combos.
  RunBattle(loop, [](const FightLoop& l) {
    FightInput in;
    // While player 2 reels, player 1 keeps pressing even if the hit pushed them more than 700
    // apart; walking in at that moment would interrupt the chain.
    const bool reeling = l.fighter(2).action == FighterAction::HitStun;
    if (!reeling && std::abs(l.fighter(1).position - l.fighter(2).position) > 700)
      in.horizontal = l.fighter(2).position > l.fighter(1).position ? 1 : -1;
    else
      in.lightPunch = true;
    return std::pair{in, FightInput{}};
  });
  EXPECT_LT(recorder.IndexOf("alert P1 First Hit!"), recorder.IndexOf("alert P1 2 hits combo!"));
  EXPECT_TRUE(recorder.Has("alert P1 3 hits combo!"));
  EXPECT_EQ(recorder.events.end()[-2], "roundend P1 1-0 perfect");
  EXPECT_EQ(loop.fighter(2).life, 0);
  // The third hit of a combo does less than the first.
  std::vector<int> hits;
  // "hit P1>P2 " is 10 characters long, so the damage starts at index 10. Without withLife no hit
  // lines would be recorded.
  for (const std::string& e : recorder.events)
    if (e.rfind("hit P1>P2 ", 0) == 0) hits.push_back(std::stoi(e.substr(10)));
  ASSERT_GE(hits.size(), 3u);
  EXPECT_LT(hits[2], hits[0]);
}

TEST_F(FightLoopTest, BlockStopsDamageAndBreaksNoRule) {
  config.roundTime = 5;
  FightLoop loop = Make();
  loop.Begin(Named("A"), Named("B"));
  FightInput guard;
  guard.block = true;
  // 90 steps pass in the intro and 200 in the fight. That is less than the round's 300, so the
  // loop ends before time over.
  for (int i = 0; i < 90 + 200; ++i) loop.FixedStep(Presser(loop, 1), guard);
  EXPECT_EQ(loop.fighter(2).life, loop.fighter(2).maxLife);
  EXPECT_FALSE(recorder.Has("alert P1 First Hit!"));
}

TEST_F(FightLoopTest, PausedStepsChangeNothing) {
  FightLoop loop = Make();
  loop.Begin(Named("A"), Named("B"));
  // The clock stands still during the 90 intro steps, so 100 steps take it 10 steps into the
  // round. Only a running clock can show that the pause holds it and that it goes on afterwards.
  for (int i = 0; i < 100; ++i) loop.FixedStep({}, {});
  const float left = loop.roundTimeLeft();
  const std::size_t seen = recorder.events.size();
  loop.SetPaused(true);
  for (int i = 0; i < 500; ++i) loop.FixedStep(Presser(loop, 1), Presser(loop, 2));
  EXPECT_TRUE(loop.IsPaused());
  EXPECT_EQ(loop.roundTimeLeft(), left);
  EXPECT_EQ(recorder.events.size(), seen);
  loop.SetPaused(false);
  loop.FixedStep({}, {});
  EXPECT_LT(loop.roundTimeLeft(), left);
}

TEST_F(FightLoopTest, SameSeedSameEventsAndOtherSeedsDiffer) {
  auto play = [&](std::uint32_t seed) {
    Recorder r;
    r.withLife = true;
    FightLoop loop(config, seed);
    loop.SetListener(&r);
    loop.Begin(Named("A"), Named("A"));
    loop.SetAuto(true);
    // The inputs are empty, so the seed is the only thing that differs between two plays. Both
    // fighters share one name, which keeps names out of the comparison.
    RunBattle(loop, [](const FightLoop&) { return std::pair{FightInput{}, FightInput{}}; });
    EXPECT_FALSE(loop.IsRunning());
    return r.events;
  };
  const auto first = play(42);
  EXPECT_EQ(first, play(42));
  EXPECT_NE(first, play(43));
}

TEST_F(FightLoopTest, HarderComputerWinsMoreOftenAgainstAFixedPolicy) {
  // Rounds rather than battles: they still tell the weaker levels apart.
  int roundsWon[6] = {};
  for (int difficulty = 0; difficulty < 6; ++difficulty) {
    config.difficulty = difficulty;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
      FightLoop loop(config, seed);
      Recorder r;
      loop.SetListener(&r);
      loop.SetComputer(2, true);
      loop.Begin(Named("Human"), Named("Cpu"));
      RunBattle(loop, [](const FightLoop& l) { return std::pair{Presser(l, 1), FightInput{}}; });
      ASSERT_FALSE(loop.IsRunning());
      // A line that starts with "roundend P2" counts as one round for the computer, whatever its
      // score, added up over 30 seeds per difficulty.
      for (const std::string& e : r.events) roundsWon[difficulty] += e.rfind("roundend P2", 0) == 0;
    }
  }
  // Neighbouring levels may tie, but none may do worse than the one below it. A strict gain is
  // asked for only across two levels, from 0 to 2 and from 2 to 4.
  for (int d = 1; d < 6; ++d) EXPECT_LE(roundsWon[d - 1], roundsWon[d]) << "difficulty " << d;
  EXPECT_LT(roundsWon[0], roundsWon[2]);
  EXPECT_LT(roundsWon[2], roundsWon[4]);
}

TEST(FightLoopConfig, BadValuesAreRefusedOrClamped) {
  FightConfig config;
  config.rounds = 0;
  EXPECT_THROW(FightLoop(config, 1), std::invalid_argument);
  config.rounds = 3;
  config.fixedStepRate = 0;
  EXPECT_THROW(FightLoop(config, 1), std::invalid_argument);
  config.fixedStepRate = 60;
  config.difficulty = 9;
  FightLoop loop(config, 1);
  EXPECT_EQ(loop.config().difficulty, 5);
  FighterSetup dead;
  dead.maxLife = 0;
  EXPECT_THROW(loop.Begin(dead, FighterSetup{}), std::invalid_argument);
  EXPECT_FALSE(loop.IsRunning());
  // A player number outside 1 and 2 throws even with no battle running, while a valid number would
  // just return false then.
  EXPECT_THROW(loop.ForceRoundWin(3, false), std::invalid_argument);
  EXPECT_THROW(loop.fighter(0), std::out_of_range);
}

TEST(FightLoopConfig, NoTimeLimitMeansNoTimeOver) {
  FightConfig config;
  config.roundTime = 0;
  Recorder recorder;
  FightLoop loop(config, 1);
  loop.SetListener(&recorder);
  loop.Begin(Named("A"), Named("B"));
  // 12000 steps are 200 seconds at 60 steps per second. A roundTime of 0 means no limit, not a
  // round that is over at once.
  for (int i = 0; i < 60 * 200; ++i) loop.FixedStep({}, {});
  EXPECT_FALSE(loop.HasTimeLimit());
  EXPECT_FALSE(recorder.Has("timeover"));
  EXPECT_TRUE(loop.IsRunning());
}

// A simulated player: both sides fight by the computer, and the battle goes to the player
// the fight is told to honour, whoever was ahead, with rounds of their fought length.
TEST_F(FightLoopTest, AnHonouredOutcomeDecidesTheBattleAfterRealRounds) {
  for (int winner : {1, 2}) {
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
      FightLoop loop = Make(seed);
      loop.Begin(Named("A"), Named("B"));
      loop.SetComputer(1, true);
      loop.SetComputer(2, true);
      loop.SetSkill(1, winner == 1 ? 0 : 5);  // the honoured player is the weaker one
      loop.SetSkill(2, winner == 1 ? 5 : 0);
      loop.SetOutcome(winner);
      // The cap of 36000 steps is ten minutes at 60 per second. The check on steps below asks for
      // more than 600, so an outcome handed out without fighting would fail.
      const int steps = RunBattle(
          loop, [](FightLoop&) { return std::pair<FightInput, FightInput>{}; }, 60 * 60 * 10);
      EXPECT_FALSE(loop.IsRunning());
      EXPECT_TRUE(FightLoop::IsMatchWon(loop.fighter(winner).roundsWon, config.rounds)) << seed;
      EXPECT_FALSE(FightLoop::IsMatchWon(loop.fighter(3 - winner).roundsWon, config.rounds));
      EXPECT_GT(steps, 60 * 10) << "rounds were fought";
    }
  }
}

}  // namespace
}  // namespace ringside
