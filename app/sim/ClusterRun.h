#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "sim/EconomySimulator.h"
#include "sim/MpiJob.h"
#include "sim/SimulationTotals.h"

namespace ringside {

// One run of the simulator over the ranks of an MPI job (or this process alone). Rank r of
// n plays its share of the run's session indices, each session seeded from the run's seed
// and its index as in one process, and sends its totals to rank 0, which merges them
// exactly: the report is the one a single process makes, whatever n and the threads per
// rank. Rank 0 shows the whole run's progress. A rank that rank 0 has not heard from for
// `silenceSeconds` (it died and the launcher let the others run, or it hangs) ends the run
// on every rank with an error naming it; a launcher that ends the job itself when a rank
// dies names it in its own words. Either way no partial total is printed.
class ClusterRun {
 public:
  struct Options {
    double silenceSeconds = 120;
    int killRank = -1;  // tests: that rank kills itself after its first session
  };
  ClusterRun(MpiJob& job, Options options);

  struct Result {
    SimulationTotals totals;  // on rank 0 the whole run's, elsewhere this rank's part
    int threads = 0;          // sessions played at a time, over every rank
    double cpuSeconds = 0;    // processor time of every rank
  };
  // progress(done, count) runs on this thread, on rank 0 only, for the whole run.
  Result Run(const EconomySimulator& simulator, std::int64_t count, std::uint64_t seed, int jobs,
             const std::function<void(std::int64_t, std::int64_t)>& progress);

  // (first index, number of sessions) that `rank` of `size` plays of `count`.
  static std::pair<std::int64_t, std::int64_t> Share(std::int64_t count, int rank, int size);

 private:
  Result RunPart(const EconomySimulator& simulator, std::int64_t count, std::uint64_t seed,
                 int jobs);
  Result Gather(const EconomySimulator& simulator, std::int64_t count, std::uint64_t seed, int jobs,
                const std::function<void(std::int64_t, std::int64_t)>& progress);
  [[noreturn]] void Fail(const std::string& what);

  MpiJob& job_;
  Options options_;
};

}  // namespace ringside
