#pragma once

#include <cstdint>

#include "report/AdStatsFile.h"
#include "report/Distribution.h"
#include "report/LevelFunnel.h"
#include "report/ReportDocument.h"

namespace ringside {

// The tables and charts that the simulator's report and the players' report share.
class ReportTables {
 public:
  // Levels numbered as the game shows them ("Level 1" for the first), players (or
  // sessions) who started and completed each, and the drop-off to the next level.
  static void AddFunnel(ReportDocument& doc, const LevelFunnel& funnel, const char* players);
  // Players (or sessions) by the highest level open, as the game shows it ("Level 3").
  static void AddLevelsReached(ReportDocument& doc, const Distribution& levels,
                               const char* players);
  // Loads, fills, fill rate, shows and rewards per network and format.
  static void AddAds(ReportDocument& doc, const AdStatsFile& ads);
};

}  // namespace ringside
