#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace ringside {

struct ScenarioToken {
  std::string text;
  bool quoted = false;
};

// One command line of a script, split into words; quoted words keep their spaces.
struct ScenarioLine {
  std::string file;
  int number = 0;
  std::string text;                 // the whole line, comment removed
  std::string command;              // "wait", or two words such as "expect log"
  std::vector<ScenarioToken> args;  // the words after the command
  std::string rest;                 // the raw text after the command

  // Splits `text`; throws std::invalid_argument for an unterminated quote.
  static std::vector<ScenarioToken> Tokenize(const std::string& text);
};

// A failed expectation or a command that cannot run: the runner adds file and line.
class ScenarioFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace ringside
