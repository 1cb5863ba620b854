// Scenario commands that read the picture of an image widget, the named boolean
// parameters of an animated marker and whether a component is enabled.
#include "platform/engine/EngineAll.h"
#include "scenario/ScenarioCommands.h"
#include "scenario/ScenarioContext.h"

namespace ringside {
namespace {}  // namespace

RINGSIDE_SCENARIO_COMMAND(expect_picture,
                          {"expect picture", "expect picture PATH \"PICTURE\"",
                           [](const ScenarioLine& l) {
                             // The picture has to be quoted even when it is a single word, so
                             // "expect picture PATH logo" is refused before the script starts.
                             if (l.args.size() != 2 || !l.args[1].quoted)
                               return std::string("expected a path and a quoted picture name");
                             return std::string();
                           },
                           [](ScenarioContext& ctx, const ScenarioLine& line) {
                             auto* image =
                                 ctx.RequireObject(line.args[0].text).GetComponent<Image>();
                             // An object without an Image gets a message of its own, which keeps a
                             // wrong path apart from a wrong picture.
                             if (!image) throw ScenarioFailure(line.args[0].text + " has no image");
                             // The whole name must match, letter case included; part of a name is
                             // not enough.
                             if (image->picture != line.args[1].text)
                               throw ScenarioFailure("expected picture \"" + line.args[1].text +
                                                     "\", saw \"" + image->picture + "\"");
                           }})

RINGSIDE_SCENARIO_COMMAND(
    expect_animator,
    {"expect animator", "expect animator PATH PARAMETER true|false",
     [](const ScenarioLine& l) {
       // Just these two spellings pass, so the step below can take whatever is not "true" as
       // false. Words such as "TRUE" or "1" stop here.
       if (l.args.size() != 3 || (l.args[2].text != "true" && l.args[2].text != "false"))
         return std::string("expected a path, a parameter name and true or false");
       return std::string();
     },
     [](ScenarioContext& ctx, const ScenarioLine& line) {
       auto* animator = ctx.RequireObject(line.args[0].text).GetComponent<Animator>();
       if (!animator) throw ScenarioFailure(line.args[0].text + " has no animator");
       const bool want = line.args[2].text == "true";
       // The parameter is read once, at the moment the line runs. If the game sets it some frames
       // later, the script has to wait before this line.
       const bool seen = animator->GetBool(line.args[1].text);
       if (seen != want)
         throw ScenarioFailure(line.args[0].text + " " + line.args[1].text + ": expected " +
                               line.args[2].text + ", saw " + (seen ? "true" : "false"));
     }})

// expect enabled PATH TYPE yes|no: the component of that type on the object is enabled
// (its own switch, whatever the object's activity).
RINGSIDE_SCENARIO_COMMAND(
    expect_enabled,
    {"expect enabled", "expect enabled PATH TYPE yes|no",
     [](const ScenarioLine& l) {
       // As with true and false above, limiting the words here lets the step treat anything but
       // "yes" as "no".
       if (l.args.size() != 3 || (l.args[2].text != "yes" && l.args[2].text != "no"))
         return std::string("expected a path, a component type and yes or no");
       return std::string();
     },
     [](ScenarioContext& ctx, const ScenarioLine& line) {
       // The type arrives as text from the script, so the template lookup used by the commands
       // above cannot serve here. A null result ends in the "has no" message, even when the script
       // expected "no": a missing component does not count as a disabled one.
       Component* component =
           FindComponentByTypeName(ctx.RequireObject(line.args[0].text), line.args[1].text);
       if (!component) throw ScenarioFailure(line.args[0].text + " has no " + line.args[1].text);
       const bool want = line.args[2].text == "yes";
       // There are only two states, so on a mismatch the state seen is the opposite of the one
       // wanted: "no" on an enabled component reads "expected disabled, saw enabled".
       if (component->enabled() != want)
         throw ScenarioFailure(line.args[0].text + " " + line.args[1].text + ": expected " +
                               (want ? "enabled" : "disabled") + ", saw " +
                               (want ? "disabled" : "enabled"));
     }})

}  // namespace ringside
