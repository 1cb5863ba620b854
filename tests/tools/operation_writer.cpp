// Runs a scenario script for the operation kill test: every line but the last prepares
// the game, the last one is the operation. While the operation runs, the process ends
// itself (SIGKILL) at the END_AT-th write to the preference store's journal, as a kill
// or a power-cut process would; with END_AT 0 it runs to the end and prints
// "writes N", the journal writes the operation made; with END_AT -1 the operation is
// left out.
//
//   operation_writer SETTINGS DATA_DIR SCRIPT END_AT
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <sstream>

#include "JournalWriteCounter.h"
#include "scenario/ScenarioCommands.h"
#include "scenario/ScenarioContext.h"
#include "scenario/ScenarioRunner.h"

int main(int argc, char** argv) {
  using namespace ringside;
  if (argc != 5) {
    std::cerr << "usage: operation_writer SETTINGS DATA_DIR SCRIPT END_AT\n";
    return 2;
  }
  const int endAt = std::atoi(argv[4]);
  testing::JournalWriteCounter::Install([endAt](int count) {
    if (count == endAt) raise(SIGKILL);
  });
  try {
    Settings settings = Settings::LoadFile(argv[1]);
    std::vector<ScenarioLine> lines = ScenarioRunner::Parse(argv[3]);
    if (lines.empty()) throw std::runtime_error("an empty script");
    if (endAt < 0) lines.pop_back();
    std::ostringstream log;
    ScenarioContext context(settings, argv[2], log);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const ScenarioLine& line = lines[i];
      const std::size_t space = line.command.find(' ');
      const ScenarioCommand* command =
          ScenarioCommands::Find(line.command.substr(0, space),
                                 space == std::string::npos ? "" : line.command.substr(space + 1));
      const bool operation = endAt >= 0 && i + 1 == lines.size();
      testing::JournalWriteCounter::Arm(operation);
      command->run(context, line);
      testing::JournalWriteCounter::Arm(false);
    }
    context.Finish();
  } catch (const std::exception& e) {
    std::cerr << "operation_writer: " << e.what() << '\n';
    return 1;
  }
  std::cout << "writes " << testing::JournalWriteCounter::Count() << '\n';
  return 0;
}
