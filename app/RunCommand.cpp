// `ringside run FILE`: executes a scenario script against the shipped content.
#include <algorithm>
#include <iostream>

#include "CommandLine.h"
#include "scenario/ScenarioCommands.h"
#include "scenario/ScenarioRunner.h"

namespace ringside {
namespace {

void SetupRun(CLI::App& root, CommonOptions& options) {
  auto* run = root.add_subcommand("run", "run a scenario script and check its expectations");
  auto file = std::make_shared<std::string>();
  run->add_option("FILE", *file, "scenario script")->required();
  // Every command a script can use, as each subsystem registered it (docs/scenarios.md
  // explains them).
  std::vector<std::string> usages = ScenarioCommands::Usages();
  std::sort(usages.begin(), usages.end());
  std::string commands = "\nScript commands (one a line, # starts a comment):\n";
  for (const std::string& usage : usages) commands += "  " + usage + "\n";
  run->footer(commands);
  run->callback([&options, file] {
    try {
      Settings settings = options.LoadSettings(CommonOptions::Warnings::InTheGameLog);
      options.exitCode =
          ScenarioRunner::Run(*file, settings, options.DataDir(), std::cout, std::cerr);
    } catch (const std::exception& e) {
      std::cerr << "ringside run: " << e.what() << '\n';
      options.exitCode = 2;
    }
  });
}

}  // namespace

RINGSIDE_SUBCOMMAND(run, SetupRun)

}  // namespace ringside
