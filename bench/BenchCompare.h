#pragma once

namespace ringside::bench {

// Prints, for every benchmark in both of two runs' JSON output (--benchmark_out), its CPU
// time and each counter (medians where it was repeated) from the old run and the new, and
// the ratio new / old. Returns the exit code: 0, or 1 when a file cannot be read.
int CompareRuns(const char* oldJson, const char* newJson);

}  // namespace ringside::bench
