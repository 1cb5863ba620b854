/*
 * Keeps the list of script commands and finds them by name, with the argument checks and number
 * parsers that commands share. Registration fills the list; Find searches it and, on a miss, opens
 * the window's module and searches once more. Pointers from Find lead into the list, so a later
 * registration may invalidate them.
 */
#include "scenario/ScenarioCommands.h"

#include <charconv>
#include <cstdlib>

#include "WindowFace.h"

namespace ringside {

// A static inside the function is built on first use, so commands registering during static
// initialization find it ready whatever order their files come in.
std::vector<ScenarioCommand>& ScenarioCommands::All() {
  static std::vector<ScenarioCommand> commands;
  return commands;
}

bool ScenarioCommands::Register(ScenarioCommand command) {
  All().push_back(std::move(command));
  return true;
}

namespace {

// The drawn run's commands come with the window's module: opened when a script names a
// command the others do not know, and before the commands are listed.
void AddTheWindowsCommands() {
  std::string missing;
  WindowFace::Get(missing);
}

}  // namespace

const ScenarioCommand* ScenarioCommands::Find(const std::string& first, const std::string& second) {
  if (const ScenarioCommand* command = FindKnown(first, second)) return command;
  AddTheWindowsCommands();
  return FindKnown(first, second);
}

const ScenarioCommand* ScenarioCommands::FindKnown(const std::string& first,
                                                   const std::string& second) {
  // Two words are tried first, so "expect net" wins over a plain "expect". Among equal names the
  // first registered is returned.
  if (!second.empty()) {
    std::string two = first + " " + second;
    for (const auto& c : All())
      if (c.name == two) return &c;
  }
  for (const auto& c : All())
    if (c.name == first) return &c;
  return nullptr;
}

std::vector<std::string> ScenarioCommands::Usages() {
  AddTheWindowsCommands();
  std::vector<std::string> usages;
  for (const auto& c : All()) usages.push_back(c.usage);
  return usages;
}

// Gives an empty text when the count fits, otherwise a message such as "'toggle' takes 1 argument,
// got 2".
std::string ExpectArgs(const ScenarioLine& line, std::size_t count) {
  if (line.args.size() == count) return {};
  return "'" + line.command + "' takes " + std::to_string(count) + " argument" +
         (count == 1 ? "" : "s") + ", got " + std::to_string(line.args.size());
}

std::string ExpectArgsBetween(const ScenarioLine& line, std::size_t min, std::size_t max) {
  if (line.args.size() >= min && line.args.size() <= max) return {};
  return "'" + line.command + "' takes " + std::to_string(min) + " to " + std::to_string(max) +
         " arguments, got " + std::to_string(line.args.size());
}

std::string ExpectPathAndYesNo(const ScenarioLine& line) {
  if (line.args.size() == 2 && (line.args[1].text == "yes" || line.args[1].text == "no")) return {};
  return "expected a path and yes or no";
}

// The whole text must be used up: "12x" stops at the x and fails, as do "+5" and a number too
// large for long long.
bool ParseInt(const std::string& text, long long& out) {
  if (text.empty()) return false;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

// Accepts what strtod does, such as "1e3", as long as nothing is left over. `out` is written even
// when the result is false.
bool ParseNumber(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size();
}

}  // namespace ringside
