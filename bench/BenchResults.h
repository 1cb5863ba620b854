#pragma once

#include <map>
#include <string>

namespace ringside::bench {

// A figure over a benchmark's repetitions: the median and the standard deviation.
struct Spread {
  double median = 0;
  double stddev = 0;
};

// CPU time per iteration (ns) and counters of every benchmark run so far, by name, so that
// the end of the run can set figures side by side; `repetitions` is 1 for a benchmark that
// ran once.
struct BenchResult {
  Spread nanoseconds;
  std::map<std::string, Spread> counters;
  int repetitions = 1;
};
std::map<std::string, BenchResult>& BenchResults();

}  // namespace ringside::bench
