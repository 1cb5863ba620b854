// `ringside run FILE`: executes a scenario script against the shipped content.
#include <iostream>

#include "CommandLine.h"
#include "scenario/ScenarioRunner.h"

namespace ringside {
namespace {

void SetupRun(CLI::App& root, CommonOptions& options) {
  auto* run = root.add_subcommand("run", "run a scenario script and check its expectations");
  auto file = std::make_shared<std::string>();
  run->add_option("FILE", *file, "scenario script")->required();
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
