// Scenario commands for the cross-promotion canvases.
#include "platform/engine/EngineAll.h"
#include "scenario/ScenarioCommands.h"
#include "scenario/ScenarioContext.h"

namespace ringside {

RINGSIDE_SCENARIO_COMMAND(expect_sortorder,
                          {"expect sortorder", "expect sortorder PATH INT",
                           [](const ScenarioLine& l) {
                             // Takes the parsed number only to prove the form; the comparison
                             // further down works on the text.
                             long long n;
                             if (l.args.size() != 2 || !ParseInt(l.args[1].text, n))
                               return std::string("expected a path and a whole number");
                             return std::string();
                           },
                           [](ScenarioContext& ctx, const ScenarioLine& line) {
                             // A missing object fails inside RequireObject with its path, while an
                             // object without a canvas gets its own message below.
                             auto* canvas =
                                 ctx.RequireObject(line.args[0].text).GetComponent<Canvas>();
                             if (!canvas)
                               throw ScenarioFailure(line.args[0].text + " has no canvas");
                             // Compared as text, so the script has to write the number as
                             // std::to_string prints it: "5" matches an order of 5, while "05"
                             // passes the check and then fails here.
                             if (std::to_string(canvas->sortingOrder) != line.args[1].text)
                               throw ScenarioFailure("expected sort order " + line.args[1].text +
                                                     ", saw " +
                                                     std::to_string(canvas->sortingOrder));
                           }})

}  // namespace ringside
