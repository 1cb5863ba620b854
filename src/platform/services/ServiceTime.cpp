/*
 * Prints a seconds count as calendar text by adding it to a fixed start date, with no time zone or
 * system clock involved.
 */
#include "platform/services/ServiceTime.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>

namespace ringside {

std::string ServiceTime::ToString() const {
  namespace chr = std::chrono;
  constexpr chr::sys_days kEpoch = chr::year{2024} / chr::January / 1;
  // NaN, infinite and negative counts print as the start date; the first two have no defined
  // integer conversion.
  double clamped = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
  // The cast drops the fraction: 12.9 prints as 00:00:12.
  auto moment = kEpoch + chr::seconds(static_cast<long long>(clamped));
  chr::sys_days day = chr::floor<chr::days>(moment);
  chr::year_month_day date{day};
  chr::hh_mm_ss clock{moment - day};
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                     clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

}  // namespace ringside
