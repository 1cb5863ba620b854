/*
 * Converts a status to its log name and back through one table whose order must follow the enum's
 * numbers, since the index is the status.
 */
#include "platform/services/DependencyStatus.h"

#include <array>
#include <charconv>

namespace ringside {
namespace {
constexpr std::array<std::string_view, 8> kNames = {
    "Available",           "UnavailableDisabled",   "UnavailableInvalid",
    "UnavilableMissing",   "UnavailablePermission", "UnavailableUpdaterequired",
    "UnavailableUpdating", "UnavailableOther",
};
}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
  auto index = static_cast<std::size_t>(status);
  // A negative status turns into a huge index and so also gives "Unknown".
  return index < kNames.size() ? kNames[index] : std::string_view("Unknown");
}

std::optional<DependencyStatus> ParseDependencyStatus(std::string_view text) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == text) return static_cast<DependencyStatus>(i);
  int number = -1;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The number must fill the whole text: "3" gives UnavilableMissing, while "3x" and "8" give
  // nothing.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (number < 0 || number >= static_cast<int>(kNames.size())) return std::nullopt;
  return static_cast<DependencyStatus>(number);
}

}  // namespace ringside
