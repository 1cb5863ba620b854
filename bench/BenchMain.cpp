// Runs the benchmarks (each repeated, 5 times unless it says otherwise), then prints each
// goal's figure beside its goal and baseline. `--compare OLD.json NEW.json` instead prints
// the ratio of every figure of two runs' --benchmark_out files.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchCompare.h"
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
      const bool aggregate = run.run_type == Run::RT_Aggregate;
      // With repetitions the median stands for the benchmark, its deviation beside it.
      if (aggregate && run.aggregate_name != "median" && run.aggregate_name != "stddev") continue;
      const bool stddev = aggregate && run.aggregate_name == "stddev";
      // By function and arguments, without the repetition and iteration settings.
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      BenchResult& result = BenchResults()[name];
      if (aggregate) result.repetitions = static_cast<int>(run.repetitions);
      // CPU time: the figures stay meaningful on a machine busy with other work.
      const double ns =
          run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
      (stddev ? result.nanoseconds.stddev : result.nanoseconds.median) = ns;
      for (const auto& [counter, value] : run.counters) {
        Spread& spread = result.counters[counter];
        (stddev ? spread.stddev : spread.median) = value.value;
      }
    }
  }
};

// Every goal is a median over repetitions: benchmarks that set none of their own repeat
// this often unless the command line says otherwise.
constexpr int kDefaultRepetitions = 5;

std::vector<char*> WithDefaults(int argc, char** argv, std::vector<std::string>& owned) {
  std::vector<char*> args(argv, argv + argc);
  bool repetitions = false, aggregates = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    repetitions = repetitions || arg.rfind("--benchmark_repetitions", 0) == 0;
    aggregates = aggregates || arg.rfind("--benchmark_report_aggregates_only", 0) == 0;
  }
  if (!repetitions)
    owned.push_back("--benchmark_repetitions=" + std::to_string(kDefaultRepetitions));
  if (!aggregates) owned.push_back("--benchmark_report_aggregates_only=true");
  for (std::string& arg : owned) args.push_back(arg.data());
  return args;
}

}  // namespace
}  // namespace ringside::bench

int main(int argc, char** argv) {
  // bench/compare.sh: two runs' JSON output, figure by figure.
  if (argc == 4 && std::string(argv[1]) == "--compare")
    return ringside::bench::CompareRuns(argv[2], argv[3]);
  ringside::bench::CountStoreApart();
  std::vector<std::string> owned;
  owned.reserve(2);
  std::vector<char*> args = ringside::bench::WithDefaults(argc, argv, owned);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  ringside::bench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  ringside::bench::PrintGoals();
  return 0;
}
