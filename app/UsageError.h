#pragma once

#include <stdexcept>

namespace ringside {

// What a command was given cannot be used: a settings file, script or policy that cannot
// be read, a value it refuses. The command ends with the usage status; any other failure
// ends with the failure status (CommandLine.h).
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace ringside
