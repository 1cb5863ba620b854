#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ringside {

// Result of the services' dependency check. The names appear in log lines, so they are
// spelled exactly as the services report them.
enum class DependencyStatus : std::int32_t {
  Available = 0,
  UnavailableDisabled = 1,
  UnavailableInvalid = 2,
  UnavilableMissing = 3,
  UnavailablePermission = 4,
  UnavailableUpdaterequired = 5,
  UnavailableUpdating = 6,
  UnavailableOther = 7,
};

std::string_view DependencyStatusName(DependencyStatus status);
// A status by its name or by its number ("Available", "3"); empty when neither.
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view text);

}  // namespace ringside
