#pragma once

#include <map>
#include <string>

namespace ringside::bench {

// Time per iteration (ns) and counters of every benchmark run so far, by name, so that
// the end of the run can set figures side by side.
struct BenchResult {
  double nanoseconds = 0;
  std::map<std::string, double> counters;
};
std::map<std::string, BenchResult>& BenchResults();

}  // namespace ringside::bench
