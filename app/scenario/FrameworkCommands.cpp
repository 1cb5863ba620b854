// The scenario commands of the fighting framework: player input, the fight loop, and the
// current screen.
#include <string>

#include "platform/engine/EngineAll.h"
#include "platform/framework/FightFramework.h"
#include "platform/framework/FrameworkScreen.h"
#include "platform/framework/fight/FightLoop.h"
#include "scenario/ScenarioCommands.h"
#include "scenario/ScenarioContext.h"

namespace ringside {
namespace {

// Gives 0 for text other than P1 or P2, which the checks below use as "not a player". The word
// none also gives 0, and RunFight passes that on to ForceAlert for an alert that names no player.
int PlayerNumber(const std::string& text) {
  if (text == "P1") return 1;
  if (text == "P2") return 2;
  return 0;
}

bool InputKeyNamed(const std::string& name, InputKey& key) {
  return InputSource::KeyNamed(name, key);
}

// Starts the application first, so a script may use these commands without a start of its own. A
// missing framework becomes a ScenarioFailure, so callers get a reference they need not test.
FightFramework& RequireFramework(ScenarioContext& ctx) {
  ctx.EnsureStarted();
  FightFramework* fw = FightFramework::Instance();
  if (!fw) throw ScenarioFailure("no fight framework in the loaded scenes");
  return *fw;
}

// The battle a `fight` command drives: it must be running.
FightLoop& RunningFight(ScenarioContext& ctx) {
  // This may start the application as a side effect. A loop that exists but is not running is
  // refused like a missing one.
  FightLoop* fight = RequireFramework(ctx).GetFightLoop();
  if (!fight || !fight->IsRunning()) throw ScenarioFailure("no battle is running");
  return *fight;
}

// Runs while the script is parsed, and an empty result means the line is fine. RunFight indexes
// its arguments without testing them, so a new subcommand needs its argument counts checked here.
// A bare `fight` leaves sub empty and falls through to the last message.
std::string CheckFight(const ScenarioLine& l) {
  const std::string sub = l.args.empty() ? std::string() : l.args[0].text;
  const std::size_t n = l.args.size();
  if (sub == "alert") {
    // The count is tested first, so the later indexes stay in range. The message has to be quoted:
    // `fight alert none "KO"` passes and `fight alert none KO` does not.
    if (n != 3 || (PlayerNumber(l.args[1].text) == 0 && l.args[1].text != "none") ||
        !l.args[2].quoted)
      return "expected fight alert P1|P2|none \"MESSAGE\"";
    return {};
  }
  if (sub == "round") {
    if (n < 2 || n > 3 || PlayerNumber(l.args[1].text) == 0 ||
        (n == 3 && l.args[2].text != "perfect"))
      return "expected fight round P1|P2 [perfect]";
    return {};
  }
  if (sub == "end") {
    if (n != 2 || PlayerNumber(l.args[1].text) == 0) return "expected fight end P1|P2";
    return {};
  }
  if (sub == "timeover" || sub == "auto") return n == 1 ? std::string() : "no arguments expected";
  return "expected fight alert|round|timeover|end|auto";
}

// The Force calls report whether the battle accepted the request, and a refusal fails the script
// instead of passing silently.
void RunFight(ScenarioContext& ctx, const ScenarioLine& line) {
  const std::string& sub = line.args[0].text;
  FightLoop& fight = RunningFight(ctx);
  // Starts as true because SetAuto gives no result here, so `fight auto` cannot fail once a battle
  // is running.
  bool done = true;
  if (sub == "alert") {
    done = fight.ForceAlert(PlayerNumber(line.args[1].text), line.args[2].text);
  } else if (sub == "round") {
    // CheckFight lets only "perfect" stand as a third word, so the count alone decides: `fight
    // round P2 perfect` has three arguments and calls ForceRoundWin(2, true).
    done = fight.ForceRoundWin(PlayerNumber(line.args[1].text), line.args.size() == 3);
  } else if (sub == "timeover") {
    done = fight.ForceTimeOver();
  } else if (sub == "end") {
    done = fight.ForceBattleEnd(PlayerNumber(line.args[1].text));
  } else if (sub == "auto") {
    fight.SetAuto(true);
  }
  if (!done) throw ScenarioFailure("the battle did not take fight " + sub);
}

}  // namespace

RINGSIDE_SCENARIO_COMMAND(fight, {"fight",
                                  "fight alert P1|P2|none \"MESSAGE\" | fight round P1|P2 "
                                  "[perfect] | fight timeover | fight end P1|P2 | fight auto",
                                  CheckFight, RunFight})

RINGSIDE_SCENARIO_COMMAND(input,
                          {"input",
                           "input P1|P2 left|right|up|down|confirm|cancel|attack|block|special",
                           [](const ScenarioLine& l) {
                             InputKey key;
                             // The key found here is thrown away, since only the success of the
                             // lookup matters to the check.
                             if (l.args.size() != 2 || PlayerNumber(l.args[0].text) == 0 ||
                                 !InputKeyNamed(l.args[1].text, key))
                               return std::string(
                                   "expected P1 or P2 and left, right, up, down, confirm, cancel, "
                                   "attack, block or special");
                             return std::string();
                           },
                           [](ScenarioContext& ctx, const ScenarioLine& line) {
                             InputKey key;
                             // The name is looked up again because a check passes nothing on to
                             // run. The result can be ignored, as the check has already accepted
                             // this name.
                             InputKeyNamed(line.args[1].text, key);
                             RequireFramework(ctx).QueueInput(PlayerNumber(line.args[0].text), key);
                           }})

RINGSIDE_SCENARIO_COMMAND(expect_screen,
                          {"expect screen", "expect screen Type|none",
                           [](const ScenarioLine& l) { return ExpectArgs(l, 1); },
                           [](ScenarioContext& ctx, const ScenarioLine& line) {
                             const std::string& name = line.args[0].text;
                             ctx.EnsureStarted();
                             // Asks for the instance directly rather than through
                             // RequireFramework, because `expect screen none` also holds when the
                             // scenes have no framework.
                             FightFramework* fw = FightFramework::Instance();
                             if (!fw && name != "none")
                               throw ScenarioFailure("no fight framework in the loaded scenes");
                             FrameworkScreen* screen = fw ? fw->GetCurrentScreen() : nullptr;
                             const std::string seen = screen && screen->typeInfo()
                                                          ? screen->typeInfo()->name
                                                          : std::string("none");
                             // Handled before TypeNamed, which would fail on "none" unless a type
                             // had that name.
                             if (name == "none") {
                               if (screen) throw ScenarioFailure("expected no screen, saw " + seen);
                               return;
                             }
                             // An unregistered type name fails here with its own message, whether
                             // or not a screen is showing. This happens when the command runs, not
                             // when the script is parsed.
                             const TypeInfo& type = ctx.TypeNamed(name);
                             if (!screen || !screen->typeInfo() || !screen->typeInfo()->IsA(type))
                               throw ScenarioFailure("expected screen " + name + ", saw " + seen);
                           }})

}  // namespace ringside
