// Inputs that once broke a fuzz target (tests/fixtures/fuzz/<target>/), replayed under
// the target's own rule, so the suite and the sanitizer runs keep them fixed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "scenario/ScenarioRunner.h"

namespace ringside {
namespace {

std::vector<std::filesystem::path> Inputs(const std::string& target) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(
           std::filesystem::path(RINGSIDE_SOURCE_DIR) / "tests" / "fixtures" / "fuzz" / target))
    files.push_back(entry.path());
  return files;
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(FuzzRegression, ScenarioParserLetsOnlyScenarioFailureOut) {
  for (const auto& file : Inputs("scenario_parser")) {
    SCOPED_TRACE(file.filename().string());
    try {
      ScenarioRunner::ParseText(ReadAll(file), "fuzzed.scn");
    } catch (const ScenarioFailure&) {
    } catch (const std::exception& e) {
      ADD_FAILURE() << "escaped: " << e.what();
    }
  }
}

// A quoted first word is text, not a command, even when it spells one.
TEST(FuzzRegression, QuotedCommandWordsAreUnknownCommands) {
  for (const char* line : {"\"expect scene\"", "\"wait\" 1", "\"expect\" log \"x\""}) {
    SCOPED_TRACE(line);
    try {
      ScenarioRunner::ParseText(line, "s.scn");
      ADD_FAILURE() << "accepted";
    } catch (const ScenarioFailure& e) {
      EXPECT_NE(std::string(e.what()).find("s.scn:1: unknown command"), std::string::npos)
          << e.what();
    }
  }
}

}  // namespace
}  // namespace ringside
