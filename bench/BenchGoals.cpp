/*
 * Collects goal rows and figures from the bench files and prints them as one table, each goal with
 * its verdict. A row only names its benchmarks; the numbers are looked up in BenchResults at
 * printing time, so rows may be added before anything has run, but printing has to wait for the
 * results. Figures given to ReportGoal carry their own value and are printed after the rows.
 */
#include "BenchGoals.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "BenchResults.h"

namespace ringside::bench {
namespace {

// Built on the first call, because AddGoal runs from initialisers in other source files, possibly
// before a plain global here would have been constructed.
std::vector<GoalRow>& Rows() {
  static std::vector<GoalRow> rows;
  return rows;
}

std::vector<Goal>& Reported() {
  static std::vector<Goal> goals;
  return goals;
}

// Empty when the benchmark has no result or lacks the named counter, so a missing figure is not
// mistaken for a measured 0.
std::optional<double> ValueOf(const Figure& figure) {
  auto it = BenchResults().find(figure.benchmark);
  if (it == BenchResults().end()) return std::nullopt;
  if (figure.counter.empty()) return it->second.nanoseconds * figure.scale;
  auto counter = it->second.counters.find(figure.counter);
  if (counter == it->second.counters.end()) return std::nullopt;
  return counter->second * figure.scale;
}

// Fewer decimals as the value grows: 0.1234 gives 0.123, 1.234 gives 1.23, 12.34 gives 12.3 and
// 123.4 gives 123. Whole numbers drop them altogether.
std::string Number(double value) {
  char text[32];
  const double magnitude = std::fabs(value);
  std::snprintf(text, sizeof text,
                magnitude >= 100 || value == std::floor(value) ? "%.0f"
                : magnitude >= 10                              ? "%.1f"
                : magnitude >= 1                               ? "%.2f"
                                                               : "%.3f",
                value);
  return text;
}

}  // namespace

// The empty counter makes ValueOf read the time, which is kept in ns: 2,500,000 ns in "ms" is 2.5.
// A unit other than "ms" or "us" counts as ns.
Figure Figure::Time(std::string benchmark, const std::string& unit, double times) {
  const double perNanosecond = unit == "ms" ? 1e-6 : unit == "us" ? 1e-3 : 1;
  return {std::move(benchmark), "", perNanosecond * times};
}

Figure Figure::Counter(std::string benchmark, std::string counter, double times) {
  return {std::move(benchmark), std::move(counter), times};
}

bool AddGoal(GoalRow row) {
  Rows().push_back(std::move(row));
  return true;
}

void ReportGoal(Goal goal) {
  for (Goal& g : Reported()) {
    if (g.figure == goal.figure) {
      g = std::move(goal);
      return;
    }
  }
  Reported().push_back(std::move(goal));
}

void PrintGoals() {
  std::printf("\nGoals: medians of the repetitions, CPU time per operation\n");
  std::printf("%-46s %13s   %-16s %-36s %s\n", "figure", "measured", "goal", "baseline", "");
  for (const GoalRow& row : Rows()) {
    const std::optional<double> value = ValueOf(row.value);
    if (!value) continue;  // not run (filtered out)
    std::optional<double> base;
    if (!row.baselineLabel.empty()) base = ValueOf(row.baseline);
    double shown = *value;
    std::string unit = row.unit;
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
        // No difference can be shown without a base, so the row is left out; Below and AtMost rows
        // still print, with the baseline column blank.
        if (!base) continue;
        shown = *value - *base;
        goal = "<= " + Number(row.limit) + " " + row.unit + " over";
        met = shown <= row.limit;
        break;
      case GoalRow::Kind::Shown:
        goal = "";
        break;
      case GoalRow::Kind::RatioAtMost:
        // A base of zero or less gives no usable factor. 30 ns over 20 ns shows as 1.5x; the
        // unrounded factor is tested, so 2.004 prints as 2.00 yet misses a limit of 2.
        if (!base || *base <= 0) continue;
        shown = *value / *base;
        unit = "x";
        goal = "<= " + Number(row.limit) + "x";
        met = shown <= row.limit;
        break;
    }
    std::string baseline;
    if (base) baseline = row.baselineLabel + " " + Number(*base) + " " + row.unit;
    std::printf("%-46s %9s %-3s   %-16s %-36s %s\n", row.figure.c_str(), Number(shown).c_str(),
                unit.c_str(), goal.c_str(), baseline.c_str(),
                row.kind == GoalRow::Kind::Shown ? ""
                : met                            ? "met"
                                                 : "MISSED");
  }
  for (const Goal& g : Reported()) {
    const bool met = g.inclusive ? g.value <= g.limit : g.value < g.limit;
    std::printf("%-46s %9s %-3s   %-16s %-36s %s\n", g.figure.c_str(), Number(g.value).c_str(),
                g.unit.c_str(),
                ((g.inclusive ? "<= " : "< ") + Number(g.limit) + " " + g.unit).c_str(),
                "(its last run)", met ? "met" : "MISSED");
  }
}

}  // namespace ringside::bench
