#pragma once

#include <string>

namespace ringside::bench {

// Figures a benchmark measured, printed with their goals once every benchmark has run.
// A later report of the same figure replaces the earlier one (the benchmark library runs a
// benchmark several times while it settles on an iteration count; the last run is the
// measured one).
struct Goal {
  std::string figure;  // "menu frame over an empty frame"
  double value = 0;
  std::string unit;  // "us", "allocations"
  double limit = 0;  // met when value < limit (or value <= limit when inclusive)
  bool inclusive = false;
};

void ReportGoal(Goal goal);

// Seconds per iteration of the empty frame measured in this run (0 before it ran).
double EmptyFrameSeconds();
void SetEmptyFrameSeconds(double seconds);

}  // namespace ringside::bench
