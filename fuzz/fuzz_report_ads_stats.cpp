// Arbitrary bytes as a player's ads_stats.json: the report reads it or throws ReportError
// (one line naming the file), and what it reads writes back and reads again the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "report/AdStatsFile.h"
#include "report/ReportError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ringside::AdStatsFile stats;
  try {
    stats = ringside::AdStatsFile::Parse(text, "ads_stats.json");
  } catch (const ringside::ReportError&) {
    return 0;
  }
  ringside::AdStatsFile sum = stats;
  sum.Add(stats);  // counts stay below 2^53, so two of them add without overflow
  const ringside::AdStatsFile again = ringside::AdStatsFile::Parse(stats.Json().dump(), "again");
  if (again.rows.size() != stats.rows.size() || again.sessions != stats.sessions) std::abort();
  return 0;
}
