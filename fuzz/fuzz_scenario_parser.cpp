// Arbitrary text as a scenario script: the parser returns its lines or throws
// ScenarioFailure naming the line, and nothing else gets out.
#include <cstdint>
#include <string>

#include "scenario/ScenarioRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  try {
    ringside::ScenarioRunner::ParseText(text, "fuzzed.scn");
  } catch (const ringside::ScenarioFailure&) {
  }
  return 0;
}
