#include "BenchGoals.h"

#include <cstdio>
#include <vector>

namespace ringside::bench {
namespace {

// Prints at exit, after benchmark_main's own table.
struct GoalTable {
  std::vector<Goal> goals;
  double emptyFrameSeconds = 0;
  ~GoalTable() {
    if (goals.empty()) return;
    std::printf("\n%-44s %12s   %-18s %s\n", "figure", "measured", "goal", "");
    for (const Goal& g : goals) {
      const bool met = g.inclusive ? g.value <= g.limit : g.value < g.limit;
      std::printf("%-44s %9.3f %-3s %s %-6g %-9s %s\n", g.figure.c_str(), g.value, g.unit.c_str(),
                  g.inclusive ? "<=" : "< ", g.limit, g.unit.c_str(), met ? "met" : "MISSED");
    }
  }
};

GoalTable& Table() {
  static GoalTable table;
  return table;
}

}  // namespace

void ReportGoal(Goal goal) {
  for (Goal& g : Table().goals) {
    if (g.figure == goal.figure) {
      g = std::move(goal);
      return;
    }
  }
  Table().goals.push_back(std::move(goal));
}

double EmptyFrameSeconds() { return Table().emptyFrameSeconds; }
void SetEmptyFrameSeconds(double seconds) { Table().emptyFrameSeconds = seconds; }

}  // namespace ringside::bench
