#pragma once

#include <functional>
#include <iosfwd>
#include <istream>
#include <string>
#include <vector>

#include "platform/engine/Settings.h"
#include "scenario/ScenarioLine.h"

namespace ringside {

class ScenarioContext;

// Reads a script, checks every line before anything runs, then runs it line by line
// and stops at the first failure with the file, the line and what was seen instead.
class ScenarioRunner {
 public:
  // Throws ScenarioFailure naming file and line for a malformed script.
  static std::vector<ScenarioLine> Parse(const std::string& path);
  static std::vector<ScenarioLine> ParseText(const std::string& text, const std::string& label);
  // Scripts up to 16 MiB, lines up to 64 KiB: beyond either, one failure and no more read.
  static std::vector<ScenarioLine> ParseStream(std::istream& in, const std::string& label);

  // 0 when every line passed; 1 on the first failure (reported to `err`).
  // `prepare` sets the context up before the first line (a drawn run's window).
  static int Run(const std::string& path, const Settings& settings, const std::string& dataDir,
                 std::ostream& out, std::ostream& err,
                 const std::function<void(ScenarioContext&)>& prepare = nullptr);
};

}  // namespace ringside
