// Scenario commands for scenes and templates: place a template copy, check the scene.
#include "platform/engine/EngineAll.h"
#include "scenario/ScenarioCommands.h"
#include "scenario/ScenarioContext.h"

namespace ringside {

RINGSIDE_SCENARIO_COMMAND(instantiate,
                          {"instantiate", "instantiate PREFAB",
                           [](const ScenarioLine& l) { return ExpectArgs(l, 1); },
                           [](ScenarioContext& ctx, const ScenarioLine& line) {
                             ctx.EnsureStarted();
                             Engine& engine = ctx.engine();
                             if (!engine.ActiveScene()) throw ScenarioFailure("no scene is loaded");
                             GameObject* original = nullptr;
                             try {
                               original = engine.PrefabTemplate(line.args[0].text);
                             } catch (const SceneError& e) {
                               throw ScenarioFailure(e.what());
                             }
                             if (!original)
                               throw ScenarioFailure("no prefab named " + line.args[0].text);
                             engine.Instantiate(*original);
                           }})

RINGSIDE_SCENARIO_COMMAND(expect_scene, {"expect scene", "expect scene NAME",
                                         [](const ScenarioLine& l) { return ExpectArgs(l, 1); },
                                         [](ScenarioContext& ctx, const ScenarioLine& line) {
                                           Scene* scene = ctx.engine().ActiveScene();
                                           std::string seen = scene ? scene->name() : "(none)";
                                           if (seen != line.args[0].text)
                                             throw ScenarioFailure("expected scene " +
                                                                   line.args[0].text + ", saw " +
                                                                   seen);
                                         }})

}  // namespace ringside
