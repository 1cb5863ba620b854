#pragma once

#include <string>

namespace ringside {

// A moment on the services' own clock: seconds since the device's first run of the
// services, which began at 2024-01-01 00:00:00. It only moves while the game runs and
// never reads the wall clock, so runs repeat exactly.
struct ServiceTime {
  double seconds = 0;

  // The device's default date-and-time format: "2024-01-01 00:00:12".
  std::string ToString() const;
};

}  // namespace ringside
