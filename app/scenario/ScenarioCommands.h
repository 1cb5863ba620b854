#pragma once

#include <functional>
#include <string>
#include <vector>

#include "scenario/ScenarioLine.h"

namespace ringside {

class ScenarioContext;

// A script command. `check` runs before anything runs and returns an error text for a
// malformed line (empty when the line is fine); `run` carries it out.
struct ScenarioCommand {
  std::string name;  // one word, or two for a family ("expect log")
  std::string usage;
  std::function<std::string(const ScenarioLine&)> check;
  std::function<void(ScenarioContext&, const ScenarioLine&)> run;
};

// Commands register themselves, so each subsystem adds its own in its own file.
class ScenarioCommands {
 public:
  static bool Register(ScenarioCommand command);
  // The two-word command if there is one, else the one-word one; null when neither.
  static const ScenarioCommand* Find(const std::string& first, const std::string& second);
  static std::vector<std::string> Usages();

 private:
  static const ScenarioCommand* FindKnown(const std::string& first, const std::string& second);
  static std::vector<ScenarioCommand>& All();
};

// Checks shared by many commands.
std::string ExpectArgs(const ScenarioLine& line, std::size_t count);
std::string ExpectArgsBetween(const ScenarioLine& line, std::size_t min, std::size_t max);
// A path, then yes or no.
std::string ExpectPathAndYesNo(const ScenarioLine& line);
bool ParseInt(const std::string& text, long long& out);
bool ParseNumber(const std::string& text, double& out);

}  // namespace ringside

#define RINGSIDE_SCENARIO_COMMAND(id, ...)                 \
  namespace {                                              \
  [[maybe_unused]] const bool ringside_scenario_cmd_##id = \
      ::ringside::ScenarioCommands::Register(__VA_ARGS__); \
  }
