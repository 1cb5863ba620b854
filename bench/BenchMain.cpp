// Runs the benchmarks, then prints each goal's ratio beside the goal.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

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
      BenchResult& result = BenchResults()[run.run_name.str()];
      // CPU time: the ratios stay meaningful on a machine busy with other work.
      result.nanoseconds =
          run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
      for (const auto& [name, counter] : run.counters) result.counters[name] = counter.value;
    }
  }
};

const BenchResult* Find(const char* name) {
  auto it = BenchResults().find(name);
  return it == BenchResults().end() ? nullptr : &it->second;
}

void PrintRatio(const char* label, const char* numerator, const char* denominator, double goal) {
  const BenchResult* a = Find(numerator);
  const BenchResult* b = Find(denominator);
  if (!a || !b || b->nanoseconds <= 0) return;
  double ratio = a->nanoseconds / b->nanoseconds;
  std::printf("%-44s %8.2fx   goal <= %.2fx   %s\n", label, ratio, goal,
              ratio <= goal ? "met" : "MISSED");
}

void PrintGoals() {
  std::printf("\nGoals (CPU time per operation)\n");
  PrintRatio("preference read / bare map lookup", "BM_PrefRead", "BM_MapLookup", 2.0);
  if (const BenchResult* read = Find("BM_PrefRead")) {
    auto counter = read->counters.find("allocations/read");
    double allocations = counter == read->counters.end() ? -1 : counter->second;
    std::printf("%-44s %8.2f    goal 0        %s\n", "heap allocations per preference read",
                allocations, allocations == 0 ? "met" : "MISSED");
  }
  PrintRatio("durable set / raw SQLite upsert", "BM_PrefSetDurable", "BM_RawSqliteUpsert", 1.25);
  if (const BenchResult* frame = Find("BM_Frame1000EmptyComponents")) {
    double perComponent = frame->nanoseconds / 1000.0;
    std::printf("%-44s %8.2fns  goal <= 10ns  %s\n", "frame time per component (1,000 components)",
                perComponent, perComponent <= 10 ? "met" : "MISSED");
  }
}

}  // namespace
}  // namespace ringside::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ringside::bench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  ringside::bench::PrintGoals();
  return 0;
}
