// The scenario commands of the fighting framework: player input, the fight loop, and the
// current screen.
#include <string>

#include "platform/engine/EngineAll.h"
#include "platform/framework/FightFramework.h"
#include "platform/framework/FrameworkScreen.h"
#include "scenario/ScenarioCommands.h"
#include "scenario/ScenarioContext.h"

namespace ringside {
namespace {

int PlayerNumber(const std::string& text) {
  if (text == "P1") return 1;
  if (text == "P2") return 2;
  return 0;
}

bool InputKeyNamed(const std::string& name, InputKey& key) {
  return InputSource::KeyNamed(name, key);
}

FightFramework& RequireFramework(ScenarioContext& ctx) {
  ctx.EnsureStarted();
  FightFramework* fw = FightFramework::Instance();
  if (!fw) throw ScenarioFailure("no fight framework in the loaded scenes");
  return *fw;
}

}  // namespace

RINGSIDE_SCENARIO_COMMAND(input,
                          {"input",
                           "input P1|P2 left|right|up|down|confirm|cancel|attack|block|special",
                           [](const ScenarioLine& l) {
                             InputKey key;
                             if (l.args.size() != 2 || PlayerNumber(l.args[0].text) == 0 ||
                                 !InputKeyNamed(l.args[1].text, key))
                               return std::string(
                                   "expected P1 or P2 and left, right, up, down, confirm, cancel, "
                                   "attack, block or special");
                             return std::string();
                           },
                           [](ScenarioContext& ctx, const ScenarioLine& line) {
                             InputKey key;
                             InputKeyNamed(line.args[1].text, key);
                             RequireFramework(ctx).QueueInput(PlayerNumber(line.args[0].text), key);
                           }})

RINGSIDE_SCENARIO_COMMAND(expect_screen,
                          {"expect screen", "expect screen Type|none",
                           [](const ScenarioLine& l) { return ExpectArgs(l, 1); },
                           [](ScenarioContext& ctx, const ScenarioLine& line) {
                             const std::string& name = line.args[0].text;
                             ctx.EnsureStarted();
                             FightFramework* fw = FightFramework::Instance();
                             if (!fw && name != "none")
                               throw ScenarioFailure("no fight framework in the loaded scenes");
                             FrameworkScreen* screen = fw ? fw->GetCurrentScreen() : nullptr;
                             const std::string seen = screen && screen->typeInfo()
                                                          ? screen->typeInfo()->name
                                                          : std::string("none");
                             if (name == "none") {
                               if (screen) throw ScenarioFailure("expected no screen, saw " + seen);
                               return;
                             }
                             const TypeInfo& type = ctx.TypeNamed(name);
                             if (!screen || !screen->typeInfo() || !screen->typeInfo()->IsA(type))
                               throw ScenarioFailure("expected screen " + name + ", saw " + seen);
                           }})

}  // namespace ringside
