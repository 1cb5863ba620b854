/*
 * Gathers a data folder's analytics events, ad counters and stored player values into one report
 * and renders it as text or JSON. Read fills the report from the three sources in turn; a missing
 * or malformed file adds a note to problems and the remaining sources are still read. Table and
 * Json only read the finished report, so both can be called on the same one, and both print the
 * notes last.
 */
#include "MakerReport.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/prefs/PrefStore.h"
#include "progress/PrefKeys.h"

namespace ringside {

namespace {
constexpr const char* kAnalyticsFile = "analytics.jsonl";
constexpr const char* kAdStatsFile = "ads_stats.json";

// Expects one JSON object per line and takes the level from the "score" parameter. A line that is
// no event gets a note, while an event without a whole-number score is skipped silently, since
// other events may share the file.
void ReadFunnel(const std::filesystem::path& path, MakerReport& report) {
  std::ifstream in(path);
  if (!in) {
    report.problems.push_back("no analytics file " + path.string());
    return;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Blank lines are counted too, so the number in a note is the line's real place in the file.
    ++number;
    if (line.empty()) continue;
    // With exceptions turned off, bad JSON gives a discarded value, which is not an object and so
    // fails the check below.
    nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    if (!event.is_object() || !event.contains("event") || !event["event"].is_string()) {
      report.problems.push_back(fmt::format("{}:{}: not an event", path.string(), number));
      continue;
    }
    const auto& params = event.value("parameters", nlohmann::json::object());
    if (!params.is_object() || !params.contains("score") || !params["score"].is_number_integer())
      continue;
    int level = params["score"].get<int>();
    const std::string name = event["event"].get<std::string>();
    // An event "level_up" with score 3 adds one to completed of level 3. The map creates a zeroed
    // row on first use, and other event names create none.
    if (name == "level_start")
      ++report.levels[level].started;
    else if (name == "level_up")
      ++report.levels[level].completed;
    else if (name == "level_end")
      ++report.levels[level].failed;
  }
}

void ReadAdStats(const std::filesystem::path& path, MakerReport& report) {
  std::ifstream in(path);
  if (!in) {
    report.problems.push_back("no ad statistics " + path.string());
    return;
  }
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_object()) {
    report.problems.push_back(path.string() + " is not a JSON object");
    return;
  }
  // The document nests counters by network and then by format; anything that is not an object at
  // either depth is passed over.
  for (auto& [network, formats] : doc.items()) {
    if (!formats.is_object()) continue;
    for (auto& [format, s] : formats.items()) {
      if (!s.is_object()) continue;
      // A missing counter reads as 0. The order follows AdRow's fields, so "loadsRequested"
      // becomes loads and "filled" becomes fills.
      MakerReport::AdRow row{network,
                             format,
                             s.value("loadsRequested", 0),
                             s.value("filled", 0),
                             s.value("shows", 0),
                             s.value("rewards", 0)};
      // Leaves out formats without activity, so the table can say that no ads were requested.
      if (row.loads == 0 && row.shows == 0 && row.rewards == 0) continue;
      report.ads.push_back(row);
    }
  }
}
}  // namespace

MakerReport MakerReport::Read(const std::string& dataDir) {
  MakerReport report;
  std::filesystem::path dir(dataDir);
  ReadFunnel(dir / kAnalyticsFile, report);
  ReadAdStats(dir / kAdStatsFile, report);
  // The callback writes into report, which is declared earlier and so outlives the store.
  PrefStore prefs(dataDir, [&report](const std::string& text) { report.problems.push_back(text); });
  report.coins = prefs.GetInt(keys::Coins, 0);
  // The fallback 1 matches the field's initial value: a folder without the key counts one fighter
  // as unlocked.
  report.fightersUnlocked = prefs.GetInt(keys::CharactersUnlock, 1);
  report.levelLock = prefs.GetInt(keys::LevelLock, 0);
  for (int p = 1; p <= 7; ++p)
    if (prefs.GetInt(keys::CharacterKey(p), 0) == 1) report.showroomFighters.push_back(p);
  return report;
}

std::string MakerReport::Table() const {
  std::ostringstream out;
  out << "Level funnel\n";
  out << fmt::format("  {:>5}  {:>8}  {:>9}  {:>6}  {:>8}\n", "level", "started", "completed",
                     "failed", "win rate");
  if (levels.empty()) out << "  (no levels played)\n";
  for (const auto& [level, row] : levels) {
    // The win rate ignores attempts still undecided: 6 started, 3 completed and 1 failed give 3 of
    // 4, or 75%. With nothing decided a dash avoids dividing by zero.
    int decided = row.completed + row.failed;
    std::string rate = decided > 0 ? fmt::format("{:.0f}%", 100.0 * row.completed / decided) : "-";
    out << fmt::format("  {:>5}  {:>8}  {:>9}  {:>6}  {:>8}\n", level, row.started, row.completed,
                       row.failed, rate);
  }
  out << "\nAds\n";
  out << fmt::format("  {:<10} {:<14} {:>6} {:>6} {:>9} {:>6} {:>8}\n", "network", "format",
                     "loads", "fills", "fill rate", "shows", "rewards");
  if (ads.empty()) out << "  (no ads requested)\n";
  for (const AdRow& row : ads)
    out << fmt::format("  {:<10} {:<14} {:>6} {:>6} {:>8.0f}% {:>6} {:>8}\n", row.network,
                       row.format, row.loads, row.fills, 100.0 * row.FillRate(), row.shows,
                       row.rewards);
  out << "\nPlayer\n";
  out << fmt::format(
      "  coins: {}\n  fighters unlocked in selection: {}\n  highest level open: {}\n", coins,
      fightersUnlocked, levelLock);
  std::string bought;
  // The separator goes before every number but the first, so 2 and 5 give "2, 5".
  for (int p : showroomFighters) bought += (bought.empty() ? "" : ", ") + std::to_string(p);
  out << "  showroom fighters bought: " << (bought.empty() ? "none" : bought) << '\n';
  for (const std::string& problem : problems) out << "note: " << problem << '\n';
  return out.str();
}

// Rates stay fractions here: 3 fills for 4 loads give 0.75, where Table prints 75%. Levels come
// out in ascending order, as the map keeps them.
nlohmann::json MakerReport::Json() const {
  nlohmann::json doc;
  // Created up front so that a report without levels has an empty array and not a missing key;
  // "ads" is handled the same way.
  doc["levels"] = nlohmann::json::array();
  for (const auto& [level, row] : levels)
    doc["levels"].push_back({{"level", level},
                             {"started", row.started},
                             {"completed", row.completed},
                             {"failed", row.failed}});
  doc["ads"] = nlohmann::json::array();
  for (const AdRow& row : ads)
    doc["ads"].push_back({{"network", row.network},
                          {"format", row.format},
                          {"loads", row.loads},
                          {"fills", row.fills},
                          {"fillRate", row.FillRate()},
                          {"shows", row.shows},
                          {"rewards", row.rewards}});
  doc["player"] = {{"coins", coins},
                   {"fightersUnlocked", fightersUnlocked},
                   {"levelLock", levelLock},
                   {"showroomFighters", showroomFighters}};
  doc["notes"] = problems;
  return doc;
}

}  // namespace ringside
