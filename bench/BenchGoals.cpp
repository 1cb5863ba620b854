/*
 * Collects goal rows while the program starts up and, after the benchmarks have run, prints them
 * with their measured figures and verdicts. A row holds names, not measurements: printing looks
 * them up in BenchResults(), scales them, and compares with the limit either the value itself, its
 * excess over a baseline or its ratio to one. A row whose figures were not recorded is left out,
 * so printing has to come after the run.
 */
#include "BenchGoals.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "BenchResults.h"

namespace ringside::bench {
namespace {

// A local static is built on first use, so the initialisers of other files' globals can add rows
// in whatever order they run.
std::vector<GoalRow>& Rows() {
  static std::vector<GoalRow> rows;
  return rows;
}

// The figure's median and deviation over its benchmark's repetitions, scaled.
struct Measured {
  double value = 0;
  double stddev = 0;
  int repetitions = 1;
};

// An empty counter name selects the CPU time. The scale multiplies median and deviation alike, so
// both come out in the same unit. No value means that the benchmark or the counter was not
// recorded.
std::optional<Measured> ValueOf(const Figure& figure) {
  auto it = BenchResults().find(figure.benchmark);
  if (it == BenchResults().end()) return std::nullopt;
  const Spread* spread = &it->second.nanoseconds;
  if (!figure.counter.empty()) {
    auto counter = it->second.counters.find(figure.counter);
    if (counter == it->second.counters.end()) return std::nullopt;
    spread = &counter->second;
  }
  return Measured{spread->median * figure.scale, spread->stddev * figure.scale,
                  it->second.repetitions};
}

// Whole numbers print without decimals, others with fewer as they grow: 2 stays 2, 1.256 gives
// 1.26, 12.34 gives 12.3 and 0.0004 gives 4.0e-04.
std::string Number(double value) {
  char text[32];
  const double magnitude = std::fabs(value);
  std::snprintf(text, sizeof text,
                magnitude >= 100 || value == std::floor(value) ? "%.0f"
                : magnitude >= 10                              ? "%.1f"
                : magnitude >= 1                               ? "%.2f"
                : magnitude >= 0.001                           ? "%.3f"
                                                               : "%.1e",
                value);
  return text;
}

}  // namespace

Figure Figure::Time(std::string benchmark, const std::string& unit, double times) {
  // Recorded times are in ns, so 1500 ns asked for in us is 1500 * 1e-3 = 1.5. A unit other than
  // ms or us is taken as ns.
  const double perNanosecond = unit == "ms" ? 1e-6 : unit == "us" ? 1e-3 : 1;
  return {std::move(benchmark), "", perNanosecond * times};
}

Figure Figure::Counter(std::string benchmark, std::string counter, double times) {
  return {std::move(benchmark), std::move(counter), times};
}

// The result is there so that a global's initialiser can make the call before main runs.
bool AddGoal(GoalRow row) {
  Rows().push_back(std::move(row));
  return true;
}

void PrintGoals() {
  std::printf(
      "\nGoals: medians of the repetitions (their standard deviation, and how many), CPU "
      "time per operation unless the figure says wall\n");
  std::printf("%-46s %13s %-18s   %-16s %-36s %s\n", "figure", "measured", "(deviation, runs)",
              "goal", "baseline", "");
  for (const GoalRow& row : Rows()) {
    const std::optional<Measured> measured = ValueOf(row.value);
    if (!measured) continue;  // not run (filtered out)
    std::optional<Measured> base;
    if (!row.baselineLabel.empty()) base = ValueOf(row.baseline);
    double shown = measured->value;
    double deviation = measured->stddev;
    std::string unit = row.unit;
    // This text serves Below and AtMost; the other kinds replace it in their case.
    std::string goal =
        (row.kind == GoalRow::Kind::Below ? "< " : "<= ") + Number(row.limit) + " " + row.unit;
    bool met = false;
    switch (row.kind) {
      case GoalRow::Kind::Below:
        met = shown < row.limit;
        break;
      case GoalRow::Kind::AtMost:
        met = shown <= row.limit;
        break;
      case GoalRow::Kind::OverAtMost:
        if (!base) continue;
        // 5 us against a baseline of 3.5 us shows 1.5, which meets a limit of 2. The deviation
        // stays that of the measured figure.
        shown = measured->value - base->value;
        goal = "<= " + Number(row.limit) + " " + row.unit + " over";
        met = shown <= row.limit;
        break;
      case GoalRow::Kind::Shown:
        goal = "";
        break;
      case GoalRow::Kind::RatioAtMost:
        if (!base || base->value <= 0) continue;
        shown = measured->value / base->value;
        // Dividing by the same baseline keeps the deviation in the ratio's terms: 30 ns with a
        // deviation of 2 over 20 ns shows 1.50x and 0.100.
        deviation = measured->stddev / base->value;
        unit = "x";
        goal = "<= " + Number(row.limit) + "x";
        met = shown <= row.limit;
        break;
    }
    std::string baseline;
    // The baseline is a plain value even in a ratio row, so it takes the row's own unit, not the
    // x.
    if (base) baseline = row.baselineLabel + " " + Number(base->value) + " " + row.unit;
    const std::string spread =
        "(" + Number(deviation) + ", " + std::to_string(measured->repetitions) + ")";
    // A goal read off one run says so: it is not yet a figure to trust.
    const char* verdict = row.kind == GoalRow::Kind::Shown ? ""
                          : measured->repetitions < 5 ? (met ? "met (one run)" : "MISSED (one run)")
                          : met                       ? "met"
                                                      : "MISSED";
    std::printf("%-46s %9s %-3s %-18s   %-16s %-36s %s\n", row.figure.c_str(),
                Number(shown).c_str(), unit.c_str(), spread.c_str(), goal.c_str(), baseline.c_str(),
                verdict);
  }
}

}  // namespace ringside::bench
