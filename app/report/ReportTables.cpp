/*
 * Turns collected statistics into report tables, each with a chart drawn over it. Each method adds
 * its table first, then the rows, then the chart, because ReportDocument::AddChart takes the
 * series labels from the table's columns. Series keys and row keys therefore have to match the
 * column keys exactly. Rounding is left to the document, so values are passed in at full
 * precision.
 */
#include "report/ReportTables.h"

#include <cctype>
#include <string>

namespace ringside {

namespace {
// The cast to unsigned char is needed because toupper is undefined for negative char values. Empty
// text is returned as it is.
std::string Capitalized(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}
}  // namespace

// The word in players, for example "sessions", is used as the unit of the two player columns and,
// capitalized, as the name of the left axis.
void ReportTables::AddFunnel(ReportDocument& doc, const LevelFunnel& funnel, const char* players) {
  doc.AddTable("funnel", "Level funnel",
               {{"level", "Level", ""},
                {"started", "Battles started", "battles"},
                {"completed", "Won", "battles"},
                {"failed", "Lost", "battles"},
                {"playersStarted", std::string("Reached"), players},
                {"playersCompleted", std::string("Completed"), players},
                {"dropOff", "Drop-off to the next level", "%"}});
  const auto& levels = funnel.levels();
  for (auto it = levels.begin(); it != levels.end(); ++it) {
    const auto& [level, row] = *it;
    // Keys count from 0, hence the + 1 wherever a level is printed.
    auto next = levels.find(level + 1);
    const std::int64_t reachedNext = next == levels.end() ? 0 : next->second.playersStarted;
    nlohmann::json dropOff = nullptr;
    // With no one started or no entry for the next level there is no rate, so the cell stays null
    // and not 0 or 100. With 200 players here and 80 on the next level it is 100 * (200 - 80) /
    // 200 = 60. It goes negative if more players started the next level.
    if (row.playersStarted > 0 && next != levels.end())
      dropOff = 100.0 * static_cast<double>(row.playersStarted - reachedNext) /
                static_cast<double>(row.playersStarted);
    doc.AddRow("funnel", {{"level", "Level " + std::to_string(level + 1)},
                          {"started", row.started},
                          {"completed", row.completed},
                          {"failed", row.failed},
                          {"playersStarted", row.playersStarted},
                          {"playersCompleted", row.playersCompleted},
                          {"dropOff", dropOff}});
  }
  const std::string axis = Capitalized(players);
  // The percentage gets its own axis, y2, so that large player counts do not flatten its line.
  doc.AddChart({"funnel",
                "Level funnel with drop-off",
                "funnel",
                "level",
                "Level",
                axis,
                {{"playersStarted", "bar", "y"},
                 {"playersCompleted", "bar", "y"},
                 {"dropOff", "line", "y2"}},
                "Drop-off to the next level (%)"});
  // Events beyond the last level are reported in a note, so a reader can tell that the table
  // leaves them out.
  if (funnel.outOfRange() > 0)
    doc.AddNote(std::to_string(funnel.outOfRange()) + " level events past level " +
                std::to_string(LevelFunnel::kMaxLevel + 1) + " are not in the funnel");
}

// Here players is also the key of the second column, in the table, the rows and the series alike,
// so it must differ from "level".
void ReportTables::AddLevelsReached(ReportDocument& doc, const Distribution& levels,
                                    const char* players) {
  const std::string axis = Capitalized(players);
  doc.AddTable("levels", "Highest level open at the end",
               {{"level", "Level", ""}, {players, axis, players}});
  // BucketLow already gives the number to print, so there is no + 1 as in AddFunnel.
  for (const auto& [bucket, n] : levels.buckets())
    doc.AddRow("levels", {{"level", "Level " + std::to_string(Distribution::BucketLow(bucket))},
                          {players, n}});
  doc.AddChart({"levels",
                "Distribution of levels reached",
                "levels",
                "level",
                "Highest level open",
                axis,
                {{players, "bar", "y"}},
                ""});
}

void ReportTables::AddAds(ReportDocument& doc, const AdStatsFile& ads) {
  doc.AddTable("ads", "Ads per network and format",
               {{"ad", "Network and format", ""},
                {"loads", "Loads requested", "loads"},
                {"fills", "Filled", "loads"},
                {"fillRate", "Fill rate", "%"},
                {"shows", "Shown", "impressions"},
                {"rewards", "Rewards", "rewards"}});
  // FillRate is scaled by 100 to match the % unit: 0.25 becomes 25. A result that is not finite
  // would be stored as null by AddRow.
  for (const auto& [key, c] : ads.rows)
    doc.AddRow("ads", {{"ad", key.first + " " + key.second},
                       {"loads", c.loads},
                       {"fills", c.fills},
                       {"fillRate", 100.0 * c.FillRate()},
                       {"shows", c.shows},
                       {"rewards", c.rewards}});
  doc.AddChart({"ads",
                "Fill rate and shows per network and format",
                "ads",
                "ad",
                "Network and format",
                "Impressions",
                {{"shows", "bar", "y"}, {"fillRate", "line", "y2"}},
                "Fill rate (%)"});
}

}  // namespace ringside
