// Scenario commands for scenes and templates: place a template copy, check the scene
// and its sky.
#include "platform/engine/EngineAll.h"
#include "scenario/ScenarioCommands.h"
#include "scenario/ScenarioContext.h"

namespace ringside {

RINGSIDE_SCENARIO_COMMAND(instantiate,
                          {"instantiate", "instantiate PREFAB",
                           [](const ScenarioLine& l) { return ExpectArgs(l, 1); },
                           [](ScenarioContext& ctx, const ScenarioLine& line) {
                             // Runs before the engine is touched, because the scene test just
                             // below looks at what the engine holds at that moment. The expect
                             // commands of this file don't make this call: they read the scene as
                             // they find it.
                             ctx.EnsureStarted();
                             Engine& engine = ctx.engine();
                             // A copy needs a scene to go into, so a script that names a valid
                             // prefab too early still fails here, with its own message.
                             if (!engine.ActiveScene()) throw ScenarioFailure("no scene is loaded");
                             GameObject* original = nullptr;
                             // The lookup can fail in two ways. A SceneError is turned into a
                             // ScenarioFailure with the same text, and a null result is reported
                             // after the try block as an unknown name, so both reach the script as
                             // a failed line.
                             try {
                               original = engine.PrefabTemplate(line.args[0].text);
                             } catch (const SceneError& e) {
                               throw ScenarioFailure(e.what());
                             }
                             if (!original)
                               throw ScenarioFailure("no prefab named " + line.args[0].text);
                             // The reference is valid here because a null template has already
                             // ended the line.
                             engine.Instantiate(*original);
                           }})

// By name, or by build index for a scene of the build.
RINGSIDE_SCENARIO_COMMAND(expect_scene,
                          {"expect scene", "expect scene NAME|INDEX",
                           [](const ScenarioLine& l) { return ExpectArgs(l, 1); },
                           [](ScenarioContext& ctx, const ScenarioLine& line) {
                             // May be null. Both branches below allow for that, so a check made
                             // with no scene loaded fails with a message instead of dereferencing
                             // null.
                             Scene* scene = ctx.engine().ActiveScene();
                             const std::string& want = line.args[0].text;
                             long long index = 0;
                             // The text itself picks the comparison: whatever ParseInt accepts is
                             // taken as a build index, the rest as a name. With "2" wanted and
                             // build index 1 active, the line fails with "expected the scene with
                             // build index 2, saw 1". A scene whose name is itself a number can
                             // therefore be checked only through its index.
                             if (ParseInt(want, index)) {
                               int seen = scene ? scene->buildIndex() : -1;
                               if (seen != index)
                                 throw ScenarioFailure("expected the scene with build index " +
                                                       want + ", saw " + std::to_string(seen));
                               // Leaves before the name comparison, which would otherwise compare
                               // the digits with the scene's name.
                               return;
                             }
                             std::string seen = scene ? scene->name() : "(none)";
                             if (seen != want)
                               throw ScenarioFailure("expected scene " + want + ", saw " + seen);
                           }})

RINGSIDE_SCENARIO_COMMAND(expect_absent,
                          {"expect absent", "expect absent PATH",
                           [](const ScenarioLine& l) { return ExpectArgs(l, 1); },
                           [](ScenarioContext& ctx, const ScenarioLine& line) {
                             // Looks only at this moment: an object that was removed and a path
                             // that never existed pass alike, so a misspelt path passes too.
                             if (ctx.Object(line.args[0].text))
                               throw ScenarioFailure(line.args[0].text + " still exists");
                           }})

RINGSIDE_SCENARIO_COMMAND(expect_skybox,
                          {"expect skybox", "expect skybox \"MATERIAL\"",
                           [](const ScenarioLine& l) {
                             // The size is tested first, since args[0] may be read only once it is
                             // known to exist. A bare word is refused even when it is the one
                             // argument.
                             if (l.args.size() != 1 || !l.args[0].quoted)
                               return std::string("expected one quoted material name");
                             return std::string();
                           },
                           [](ScenarioContext& ctx, const ScenarioLine& line) {
                             Scene* scene = ctx.engine().ActiveScene();
                             std::string seen = scene ? scene->skybox() : "";
                             if (seen != line.args[0].text)
                               throw ScenarioFailure("expected sky material \"" +
                                                     line.args[0].text + "\", saw \"" + seen +
                                                     "\"");
                           }})

}  // namespace ringside
