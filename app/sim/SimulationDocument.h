#pragma once

#include <cstdint>

#include "report/ReportDocument.h"
#include "sim/PlayerPolicy.h"
#include "sim/SimulationTotals.h"

namespace ringside {

// The simulator's report: per-level funnel, coins by source and by sink, ads per network
// and format, levels reached, time to each unlock and to the first fighter, the balance
// over session time, battle lengths.
class SimulationDocument {
 public:
  static ReportDocument Build(const SimulationTotals& totals, const PlayerPolicy& policy,
                              std::uint64_t seed);
};

}  // namespace ringside
