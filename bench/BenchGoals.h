#pragma once

#include <string>
#include <utility>

namespace ringside::bench {

// A figure a benchmark measured: its CPU time per iteration (no counter) or one of its
// counters, as the median of its repetitions (with their deviation), times `scale`.
struct Figure {
  std::string benchmark;  // "BM_MainMenuFrame", "BM_LoadLinkedScene/30000"
  std::string counter;
  double scale = 1;

  // CPU time per iteration in "ns", "us" or "ms".
  static Figure Time(std::string benchmark, const std::string& unit, double times = 1);
  static Figure Counter(std::string benchmark, std::string counter, double times = 1);
};

// One row of the goal table, printed once every benchmark has run: the figure, its goal
// and its baseline (what it is measured against or would be without the work).
struct GoalRow {
  enum class Kind {
    Below,        // value < limit
    AtMost,       // value <= limit
    OverAtMost,   // value minus the baseline <= limit
    RatioAtMost,  // value over the baseline <= limit (a factor)
    Shown,        // no goal: a figure to read beside the others
  };
  GoalRow(std::string figure, Figure value, std::string unit, Kind kind, double limit = 0,
          std::string baselineLabel = {}, Figure baseline = {})
      : figure(std::move(figure)),
        value(std::move(value)),
        unit(std::move(unit)),
        kind(kind),
        limit(limit),
        baselineLabel(std::move(baselineLabel)),
        baseline(std::move(baseline)) {}

  std::string figure;
  Figure value;
  std::string unit;
  Kind kind;
  double limit;
  std::string baselineLabel;  // empty: none
  Figure baseline;
};

// Adds a row; bench files call it while they register their benchmarks.
bool AddGoal(GoalRow row);

// Prints the goal table from the results recorded so far.
void PrintGoals();

}  // namespace ringside::bench
