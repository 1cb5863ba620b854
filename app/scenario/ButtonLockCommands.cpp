// Scenario check of a button's locked mark: what hosts show as "(locked)" while the game
// refuses a press on it.
#include "platform/engine/EngineAll.h"
#include "scenario/ScenarioCommands.h"
#include "scenario/ScenarioContext.h"

namespace ringside {

RINGSIDE_SCENARIO_COMMAND(expect_locked,
                          {"expect locked", "expect locked PATH yes|no", ExpectPathAndYesNo,
                           [](ScenarioContext& ctx, const ScenarioLine& line) {
                             const std::string& path = line.args[0].text;
                             auto* button = ctx.RequireObject(path).GetComponent<Button>();
                             if (!button) throw ScenarioFailure(path + " has no button");
                             const bool want = line.args[1].text == "yes";
                             if (button->locked != want)
                               throw ScenarioFailure(path + (want ? " is not" : " is") + " locked");
                           }})

}  // namespace ringside
