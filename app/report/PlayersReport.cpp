/*
 * Folds many players' data folders into one report. A path is either a data folder or a parent
 * whose direct subfolders are tried, and both ways end in Read, which loads one folder and adds it
 * to the running totals. Read settles whether a folder counts before it changes a total, so one
 * that is left out shifts no figure. Document only turns the totals so far into facts, tables,
 * charts and notes.
 */
#include "report/PlayersReport.h"

#include <algorithm>
#include <filesystem>

#include "platform/engine/ContentValues.h"
#include "platform/prefs/PrefStore.h"
#include "progress/FighterUnlocks.h"
#include "progress/StoredKeys.h"
#include "report/ReportError.h"
#include "report/ReportTables.h"

namespace ringside {

namespace fs = std::filesystem;

namespace {
constexpr int kMaxSelectionPositions = 100;  // counted per position up to here
constexpr std::size_t kMaxNotes = 100;
// One of these is enough to make a folder a player's; Read looks for the same three.
constexpr const char* kFiles[] = {PrefStore::kFileName, "analytics.jsonl", "ads_stats.json"};
}  // namespace

// A level count of 0 means no last level: the open level is then not capped and nobody counts as
// having won them all.
PlayersReport::PlayersReport(int levelCount, std::function<void(const std::string&)> skipped)
    : levelCount_(levelCount), onSkipped_(std::move(skipped)) {}

bool PlayersReport::IsDataFolder(const std::string& dir) {
  std::error_code ec;
  for (const char* file : kFiles)
    if (fs::exists(fs::path(dir) / file, ec)) return true;
  return false;
}

int PlayersReport::LevelCount(const std::string& contentDir) {
  try {
    const ContentValues values(contentDir, nullptr);
    // A missing levelCount gives 0 here, and one of the wrong type throws and gives 0 below.
    return values.Document("economy").value("levelCount", 0);
  } catch (const std::exception&) {
    return 0;
  }
}

void PlayersReport::Skip(const std::string& line) {
  // Counted even when nobody listens, since Document shows the number.
  ++skipped_;
  if (onSkipped_) onSkipped_(line);
}

bool PlayersReport::AddPath(const std::string& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) {
    Skip(path + ": no such folder");
    return false;
  }
  if (!fs::is_directory(status)) {
    Skip(path + ": not a folder");
    return false;
  }
  if (IsDataFolder(path)) return AddFolder(path);
  bool any = false;
  fs::directory_iterator it(path, ec), end;
  if (ec) {
    Skip(path + ": cannot list it (" + ec.message() + ")");
    return false;
  }
  // Each folder inside is looked at by opening its files: one that has none is no player's.
  for (; it != end; it.increment(ec)) {
    if (ec) break;
    // A skipped subfolder still counts as found: Read has already reported it, so the line below
    // is kept for a parent with no player's folder at all.
    if (it->is_directory(ec) && Read(it->path().string()) != Outcome::NotData) any = true;
  }
  if (!any) Skip(path + ": not a data folder, and holds none");
  return any;
}

bool PlayersReport::AddFolder(const std::string& dir) { return Read(dir) == Outcome::Added; }

PlayersReport::Outcome PlayersReport::Read(const std::string& dir) {
  const fs::path folder(dir);
  // Everything of one player is read first: a file that cannot be read leaves out the
  // whole folder, so the figures always count whole players.
  std::optional<AdStatsFile> ads;
  try {
    ads = AdStatsFile::ReadFile((folder / "ads_stats.json").string());
  } catch (const ReportError& e) {
    Skip(std::string(e.what()) + "; folder skipped");
    return Outcome::Skipped;
  }
  bool events = false;
  LevelFunnel funnel = LevelFunnel::ReadFile((folder / "analytics.jsonl").string(), &events);
  std::error_code ec;
  // An empty events file still makes the folder a player's, because `events` tells that it was
  // opened, not that it held a line.
  if (!ads && !events && !fs::exists(folder / PrefStore::kFileName, ec)) return Outcome::NotData;
  const auto prefs = PrefStore::ReadOnly(dir, [this](const std::string& text) {
    if (notes_.size() < kMaxNotes) notes_.push_back(text);
  });

  // The totals change only from here on, after the last early return.
  ++players_;
  funnel_.Merge(funnel);
  if (ads) ads_.Add(*ads);
  coins_.Add(keys::Coins.Get(*prefs));
  const int lock = std::max(0, keys::LevelLock.Get(*prefs));
  // The stored lock is one below the highest open level. With 50 levels, a lock of 3 gives 4, and
  // a lock of 50 gives 50 and also counts as every level won.
  levelsOpen_.Add(levelCount_ > 0 ? std::min(lock + 1, levelCount_) : lock + 1);
  if (levelCount_ > 0 && lock >= levelCount_) ++allLevelsWon_;
  for (int k = 1; k <= FighterUnlocks::kShowroomFighters; ++k)
    if (keys::Character.Get(*prefs, k) == 1) ++showroomFighters_[k];
  const int open = std::clamp(keys::CharactersUnlock.Get(*prefs), 0, kMaxSelectionPositions);
  // Position 0 is not counted: a stored 3 counts positions 1 and 2, and a stored 0 or 1 counts
  // none.
  for (int k = 1; k < open; ++k) ++selectionFighters_[k];
  return Outcome::Added;
}

ReportDocument PlayersReport::Document() const {
  ReportDocument doc("Players' report");
  doc.AddFact("Players (data folders)", players_);
  doc.AddFact("Folders skipped", skipped_);
  doc.AddFact("Sessions", ads_.sessions);
  doc.AddFact("Play time", static_cast<double>(ads_.playMs) / 1000, "s");
  // For balances 10, 20 and 400 the median is 20 and the p90 is 400. From 1024 up these two may
  // fall slightly below a real balance, while the maximum is exact.
  doc.AddFact("Coins, median", coins_.Quantile(0.5), "coins");
  doc.AddFact("Coins, p90", coins_.Quantile(0.9), "coins");
  doc.AddFact("Coins, max", coins_.max(), "coins");
  doc.AddFact("Players who won every level", allLevelsWon_);

  ReportTables::AddFunnel(doc, funnel_, "players");
  ReportTables::AddAds(doc, ads_);

  ReportTables::AddLevelsReached(doc, levelsOpen_, "players");

  doc.AddTable("balances", "Coin balances",
               {{"figure", "Figure", ""}, {"coins", "Coins", "coins"}});
  doc.AddRow("balances", {{"figure", "median"}, {"coins", coins_.Quantile(0.5)}});
  doc.AddRow("balances", {{"figure", "p90"}, {"coins", coins_.Quantile(0.9)}});
  doc.AddRow("balances", {{"figure", "max"}, {"coins", coins_.max()}});
  doc.AddChart({"balances",
                "Coin balances over players",
                "balances",
                "figure",
                "Figure",
                "Coins",
                {{"coins", "bar", "y"}},
                ""});

  doc.AddTable("fighters", "Unlocks per fighter",
               {{"fighter", "Fighter", ""}, {"players", "Players", "players"}});
  // A fighter nobody has gets no row, as the maps gain a key only when a player is counted. The
  // label's prefix keeps showroom fighter 2 apart from selection position 2.
  for (const auto& [k, n] : showroomFighters_)
    doc.AddRow("fighters", {{"fighter", "showroom fighter " + std::to_string(k)}, {"players", n}});
  for (const auto& [k, n] : selectionFighters_)
    doc.AddRow("fighters",
               {{"fighter", "selection position " + std::to_string(k)}, {"players", n}});
  doc.AddChart({"fighters",
                "Players per unlocked fighter",
                "fighters",
                "fighter",
                "Fighter",
                "Players",
                {{"players", "bar", "y"}},
                ""});
  // Both lists stop at 100 notes, so the report carries at most 200.
  for (const std::string& note : notes_) doc.AddNote(note);
  for (const std::string& note : funnel_.notes()) doc.AddNote(note);
  return doc;
}

}  // namespace ringside
