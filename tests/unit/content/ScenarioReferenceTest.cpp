// docs/scenarios.md is the one reference of the script commands: each registered command
// is in it, so a command added without a word for its users fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "scenario/ScenarioCommands.h"

namespace ringside {
namespace {

TEST(ScenarioReference, NamesEveryRegisteredCommand) {
  std::ifstream in(std::string(RINGSIDE_SOURCE_DIR) + "/docs/scenarios.md");
  ASSERT_TRUE(in) << "docs/scenarios.md is missing";
  std::stringstream text;
  text << in.rdbuf();
  const std::string reference = text.str();
  for (const std::string& usage : ScenarioCommands::Usages()) {
    // The command's own words: up to its first argument (upper case, a choice or a value).
    std::istringstream words(usage);
    std::string word, name;
    while (words >> word) {
      if (word.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ|[\"<") != std::string::npos) break;
      name += (name.empty() ? "" : " ") + word;
    }
    EXPECT_NE(reference.find("`" + name), std::string::npos)
        << "docs/scenarios.md does not name `" << name << "` (" << usage << ")";
  }
}

}  // namespace
}  // namespace ringside
