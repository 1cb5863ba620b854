// The scenario commands of the fighting framework: player input, the fight loop, and the
// current screen.
#include <algorithm>
#include <string>

#include "platform/engine/EngineAll.h"
#include "platform/framework/FightFramework.h"
#include "platform/framework/FrameworkScreen.h"
#include "platform/framework/fight/FightLoop.h"
#include "scenario/ScenarioCommands.h"
#include "scenario/ScenarioContext.h"

namespace ringside {
namespace {

// Lets a script feed player input, force events in a fight, steer the training mode and compare a
// fighter's life or the current screen. Player names become 1 or 2 in PlayerNumber, where 0 means
// no such player and makes most checks refuse the line. Run steps reach the game through
// RequireFramework, apart from expect screen, which can pass without a framework. The check
// functions look only at the line, and the run functions then index and convert its arguments
// untested, so each pair must change together.
int PlayerNumber(const std::string& text) {
  if (text == "P1") return 1;
  if (text == "P2") return 2;
  return 0;
}

bool InputKeyNamed(const std::string& name, InputKey& key) {
  return InputSource::KeyNamed(name, key);
}

// EnsureStarted has to come before Instance, because the framework is found in the loaded scenes
// and a script may use these commands without an explicit start.
FightFramework& RequireFramework(ScenarioContext& ctx) {
  ctx.EnsureStarted();
  FightFramework* fw = FightFramework::Instance();
  if (!fw) throw ScenarioFailure("no fight framework in the loaded scenes");
  return *fw;
}

// The battle a `fight` command drives: it must be running.
FightLoop& RunningFight(ScenarioContext& ctx) {
  FightLoop* fight = RequireFramework(ctx).GetFightLoop();
  // Two cases fail alike: no fight loop exists, or one exists whose battle is not running.
  if (!fight || !fight->IsRunning()) throw ScenarioFailure("no battle is running");
  return *fight;
}

// Returns an empty string for a valid line and otherwise the usage of the subcommand that was
// recognised. A line without arguments gives an empty sub and ends at the general list below.
std::string CheckFight(const ScenarioLine& l) {
  const std::string sub = l.args.empty() ? std::string() : l.args[0].text;
  const std::size_t n = l.args.size();
  if (sub == "alert") {
    // The word none has player number 0, just like a mistyped P3, so it is compared by name here.
    // RunFight then passes that 0 on to ForceAlert.
    if (n != 3 || (PlayerNumber(l.args[1].text) == 0 && l.args[1].text != "none") ||
        !l.args[2].quoted)
      return "expected fight alert P1|P2|none \"MESSAGE\"";
    return {};
  }
  if (sub == "round") {
    // The count is tested first, which keeps the accesses to args[1] and args[2] within the line.
    if (n < 2 || n > 3 || PlayerNumber(l.args[1].text) == 0 ||
        (n == 3 && l.args[2].text != "perfect"))
      return "expected fight round P1|P2 [perfect]";
    return {};
  }
  if (sub == "end") {
    if (n != 2 || PlayerNumber(l.args[1].text) == 0) return "expected fight end P1|P2";
    return {};
  }
  // The subcommand itself is the first argument, so a count of 1 means nothing follows it.
  if (sub == "timeover" || sub == "auto") return n == 1 ? std::string() : "no arguments expected";
  if (sub == "control") {
    if (n != 3 || PlayerNumber(l.args[1].text) == 0 ||
        (l.args[2].text != "human" && l.args[2].text != "computer"))
      return "expected fight control P1|P2 human|computer";
    return {};
  }
  return "expected fight alert|round|timeover|end|auto|control";
}

void RunFight(ScenarioContext& ctx, const ScenarioLine& line) {
  const std::string& sub = line.args[0].text;
  FightLoop& fight = RunningFight(ctx);
  // Stays true for auto and control, which report no result here. The Force calls may return
  // false, and that fails the step at the end.
  bool done = true;
  if (sub == "alert") {
    done = fight.ForceAlert(PlayerNumber(line.args[1].text), line.args[2].text);
  } else if (sub == "round") {
    // A third argument can only be perfect, since CheckFight refuses anything else, so the count
    // is enough to tell.
    done = fight.ForceRoundWin(PlayerNumber(line.args[1].text), line.args.size() == 3);
  } else if (sub == "timeover") {
    done = fight.ForceTimeOver();
  } else if (sub == "end") {
    done = fight.ForceBattleEnd(PlayerNumber(line.args[1].text));
  } else if (sub == "auto") {
    fight.SetAuto(true);
  } else if (sub == "control") {
    fight.SetComputer(PlayerNumber(line.args[1].text), line.args[2].text == "computer");
  }
  if (!done) throw ScenarioFailure("the battle did not take fight " + sub);
}

}  // namespace

RINGSIDE_SCENARIO_COMMAND(fight, {"fight",
                                  "fight alert P1|P2|none \"MESSAGE\" | fight round P1|P2 "
                                  "[perfect] | fight timeover | fight end P1|P2 | fight auto | "
                                  "fight control P1|P2 human|computer",
                                  CheckFight, RunFight})

namespace {

// expect fight P1|P2 life OP N | expect fight P1|P2 full
std::string CheckExpectFight(const ScenarioLine& l) {
  const std::size_t n = l.args.size();
  // The count guards the access to args[1], which both forms need.
  if (n >= 2 && PlayerNumber(l.args[0].text) != 0) {
    if (n == 2 && l.args[1].text == "full") return {};
    static const std::string kOps[] = {"=", "<", ">", "<=", ">="};
    // Only digits are accepted, so N cannot be negative. The separate empty test is needed because
    // find_first_not_of also returns npos for an empty text.
    if (n == 4 && l.args[1].text == "life" &&
        std::find(std::begin(kOps), std::end(kOps), l.args[2].text) != std::end(kOps) &&
        l.args[3].text.find_first_not_of("0123456789") == std::string::npos &&
        !l.args[3].text.empty())
      return {};
  }
  return "expected expect fight P1|P2 life =|<|>|<=|>= N or expect fight P1|P2 full";
}

void RunExpectFight(ScenarioContext& ctx, const ScenarioLine& line) {
  // Does not go through RunningFight, so life can still be compared once the battle has stopped,
  // as long as the loop exists.
  FightLoop* fight = RequireFramework(ctx).GetFightLoop();
  if (!fight) throw ScenarioFailure("no battle has begun");
  const Fighter& f = fight->fighter(PlayerNumber(line.args[0].text));
  const std::string seen = std::to_string(f.life) + " of " + std::to_string(f.maxLife);
  if (line.args[1].text == "full") {
    if (f.life != f.maxLife) throw ScenarioFailure("expected full life, saw " + seen);
    return;
  }
  const std::string& op = line.args[2].text;
  const int n = std::stoi(line.args[3].text);
  // The last branch takes >= by elimination. An operator added to kOps in CheckExpectFight needs
  // its own branch here, or it would be judged as >=.
  const bool held = op == "="    ? f.life == n
                    : op == "<"  ? f.life < n
                    : op == ">"  ? f.life > n
                    : op == "<=" ? f.life <= n
                                 : f.life >= n;
  if (!held)
    throw ScenarioFailure("expected life " + op + " " + line.args[3].text + ", saw " + seen);
}

// training dummy MODE | training record | training stop | training boxes on|off
std::string CheckTraining(const ScenarioLine& l) {
  const std::size_t n = l.args.size();
  // Filled only because ModeNamed wants a place for its result. The check needs the yes or no, and
  // RunTraining passes the name itself on.
  TrainingDummy::Mode mode;
  if (n == 2 && l.args[0].text == "dummy" && TrainingDummy::ModeNamed(l.args[1].text, mode))
    return {};
  if (n == 1 && (l.args[0].text == "record" || l.args[0].text == "stop")) return {};
  if (n == 2 && l.args[0].text == "boxes" && (l.args[1].text == "on" || l.args[1].text == "off"))
    return {};
  return "expected training dummy stand|crouch|block|computer|replay | training record | "
         "training stop | training boxes on|off";
}

void RunTraining(ScenarioContext& ctx, const ScenarioLine& line) {
  FightFramework& fw = RequireFramework(ctx);
  const std::string& sub = line.args[0].text;
  if (sub == "dummy") {
    fw.SetTrainingDummy(line.args[1].text);
  } else if (sub == "boxes") {
    fw.SetHitBoxesShown(line.args[1].text == "on");
  } else if ((sub == "record") != fw.trainingDummy().IsRecording()) {
    fw.ToggleTrainingRecording();
  }
}

}  // namespace

RINGSIDE_SCENARIO_COMMAND(expect_fight, {"expect fight",
                                         "expect fight P1|P2 life =|<|>|<=|>= N | expect fight "
                                         "P1|P2 full",
                                         CheckExpectFight, RunExpectFight})

RINGSIDE_SCENARIO_COMMAND(training, {"training",
                                     "training dummy stand|crouch|block|computer|replay | training "
                                     "record | training stop | training boxes on|off",
                                     CheckTraining, RunTraining})

RINGSIDE_SCENARIO_COMMAND(
    input,
    {"input", "input P1|P2 KEY [KEY...] [for STEPS]",
     [](const ScenarioLine& l) {
       InputKey key;
       std::size_t keys = l.args.size();
       // The word for counts only as the second last argument. In "input P1 left attack for 10"
       // keys drops from 5 to 3, which leaves the player and two keys.
       if (keys >= 3 && l.args[keys - 2].text == "for") {
         const std::string& steps = l.args[keys - 1].text;
         if (steps.empty() || steps.find_first_not_of("0123456789") != std::string::npos)
           return std::string("expected a number of steps after for");
         keys -= 2;
       }
       // At least one key must remain beside the player: "input P1 for 10" leaves keys at 1 and is
       // refused. The loop stops at the first unknown name.
       bool known = keys >= 2 && PlayerNumber(l.args[0].text) != 0;
       for (std::size_t i = 1; known && i < keys; ++i) known = InputKeyNamed(l.args[i].text, key);
       if (!known)
         return std::string(
             "expected P1 or P2 and keys among left, right, up, down, confirm, cancel, attack "
             "(lp), special (hp), kick (lk), heavykick (hk), block, throw");
       return std::string();
     },
     [](ScenarioContext& ctx, const ScenarioLine& line) {
       std::size_t keys = line.args.size();
       // Zero stands for a line without for, whose keys are queued instead of held; "for 0" ends
       // up the same way.
       int steps = 0;
       if (keys >= 3 && line.args[keys - 2].text == "for") {
         steps = std::stoi(line.args[keys - 1].text);
         keys -= 2;
       }
       FightFramework& fw = RequireFramework(ctx);
       const int player = PlayerNumber(line.args[0].text);
       // No frame is run between these calls, so the keys of one line are all handed over before
       // the game moves on.
       for (std::size_t i = 1; i < keys; ++i) {
         InputKey key;
         // The result is not tested because the check has already accepted each name; key would be
         // unset otherwise.
         InputKeyNamed(line.args[i].text, key);
         if (steps > 0)
           fw.HoldInput(player, key, steps);
         else
           fw.QueueInput(player, key);
       }
     }})

RINGSIDE_SCENARIO_COMMAND(expect_screen,
                          {"expect screen", "expect screen Type|none",
                           [](const ScenarioLine& l) { return ExpectArgs(l, 1); },
                           [](ScenarioContext& ctx, const ScenarioLine& line) {
                             const std::string& name = line.args[0].text;
                             ctx.EnsureStarted();
                             FightFramework* fw = FightFramework::Instance();
                             // A missing framework is accepted when none is expected, which is why
                             // RequireFramework, which throws in that case, is not used here.
                             if (!fw && name != "none")
                               throw ScenarioFailure("no fight framework in the loaded scenes");
                             FrameworkScreen* screen = fw ? fw->GetCurrentScreen() : nullptr;
                             const std::string seen = screen && screen->typeInfo()
                                                          ? screen->typeInfo()->name
                                                          : std::string("none");
                             // Handled before TypeNamed because none is a word of the command and
                             // not the name of a type.
                             if (name == "none") {
                               if (screen) throw ScenarioFailure("expected no screen, saw " + seen);
                               return;
                             }
                             const TypeInfo& type = ctx.TypeNamed(name);
                             // Uses IsA instead of comparing names, so expecting a base type can
                             // be met by a screen derived from it.
                             if (!screen || !screen->typeInfo() || !screen->typeInfo()->IsA(type))
                               throw ScenarioFailure("expected screen " + name + ", saw " + seen);
                           }})

}  // namespace ringside
