// `ringside run FILE`: executes a scenario script against the shipped content.
#include <algorithm>
#include <iostream>

#include "CommandLine.h"
#include "WindowFace.h"
#include "scenario/ScenarioCommands.h"
#include "scenario/ScenarioRunner.h"

namespace ringside {
namespace {

void SetupRun(CLI::App& root, CommonOptions& options) {
  auto* run = root.add_subcommand(
      "run",
      "run a scenario script and check its expectations (on a fresh data folder unless "
      "--data names one)");
  auto file = std::make_shared<std::string>();
  run->add_option("FILE", *file, "scenario script")->required();
  // Every command a script can use, as each subsystem registered it (docs/scenarios.md
  // explains them).
  // Made when the help is shown (the shared options' footer follows it).
  run->footer([] {
    std::vector<std::string> usages = ScenarioCommands::Usages();
    std::sort(usages.begin(), usages.end());
    std::string commands = "\nScript commands (one a line, # starts a comment):\n";
    for (const std::string& usage : usages) commands += "  " + usage + "\n";
    return commands;
  });
  auto window = std::make_shared<bool>(false);
  auto headless = std::make_shared<bool>(false);
  run->add_flag("--window", *window,
                "run it drawn in a window (click, screenshot and expect colour need it)");
  run->add_flag("--headless", *headless,
                "with --window: offscreen (the default without a display)");
  run->callback([&options, file, window, headless] {
    // A script writes stored values: it gets a fresh data folder unless one is named, so
    // that trying one never changes the player's own game.
    if (options.dataDir.empty()) options.dataTemp = true;
    options.Run("run", [&] {
      Settings settings = options.LoadSettings(CommonOptions::Warnings::InTheGameLog);
      std::function<void(ScenarioContext&)> prepare;
      if (*window) {
        std::string missing;
        const WindowFace* drawn = WindowFace::Get(missing);
        if (!drawn) {
          std::cerr << "ringside run: " << missing << '\n';
          options.exitCode = kExitFailure;
          return;
        }
        prepare = [drawn, headless](ScenarioContext& context) {
          drawn->attachScenario(context, *headless);
        };
      }
      options.exitCode =
          ScenarioRunner::Run(*file, settings, options.DataDir(), std::cout, std::cerr, prepare);
    });
  });
}

}  // namespace

RINGSIDE_SUBCOMMAND(run, SetupRun)

}  // namespace ringside
