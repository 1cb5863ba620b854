/*
 * Formats numbers for labels on the stack and registers the Text component.
 */
#include "platform/engine/widgets/Text.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/engine/Engine.h"

namespace ringside {

void Text::SetNumber(long long value, std::string_view prefix) {
  char buffer[64];
  const auto written = fmt::format_to_n(buffer, sizeof buffer, "{}{}", prefix, value);
  // `written.size` is the untruncated length, so it is capped at the 64 bytes the buffer holds.
  SetText({buffer, std::min(written.size, sizeof buffer)});
}

RINGSIDE_REGISTER_COMPONENT(Text)

}  // namespace ringside
