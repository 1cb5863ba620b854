// Runs the benchmarks, then prints each goal's figure beside its goal and baseline.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "BenchGoals.h"
#include "BenchResults.h"

namespace ringside::bench {

std::map<std::string, BenchResult>& BenchResults() {
  static std::map<std::string, BenchResult> results;
  return results;
}

namespace {

class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      // With repetitions the median stands for the benchmark; it is reported last.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      // By function and arguments, without the repetition and iteration settings.
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      BenchResult& result = BenchResults()[name];
      // CPU time: the figures stay meaningful on a machine busy with other work.
      result.nanoseconds =
          run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
      for (const auto& [counter, value] : run.counters) result.counters[counter] = value.value;
    }
  }
};

}  // namespace
}  // namespace ringside::bench

int main(int argc, char** argv) {
  ringside::bench::CountStoreApart();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ringside::bench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  ringside::bench::PrintGoals();
  return 0;
}
