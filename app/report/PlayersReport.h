#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "report/AdStatsFile.h"
#include "report/Distribution.h"
#include "report/LevelFunnel.h"
#include "report/ReportDocument.h"

namespace ringside {

// The maker's report over many players' data folders, read one folder at a time and
// folded into sums and bounded distributions, so memory stays flat in the number of
// players and of events. A folder that cannot be read is reported and skipped; the rest
// still counts. Nothing is ever written or created in a folder.
class PlayersReport {
 public:
  // `skipped(line)` hears of each folder left out, as it happens.
  explicit PlayersReport(int levelCount, std::function<void(const std::string&)> skipped = {});

  // DIR when it is a data folder, else every data folder directly inside it. False when
  // it is neither (or does not exist).
  bool AddPath(const std::string& path);
  // One player's data folder; false (and the skipped line) when it cannot be read.
  bool AddFolder(const std::string& dir);

  std::int64_t players() const { return players_; }
  std::int64_t skippedFolders() const { return skipped_; }
  ReportDocument Document() const;

  static bool IsDataFolder(const std::string& dir);
  // The economy's level count in that content folder; 0 (no last level) without one.
  static int LevelCount(const std::string& contentDir);

 private:
  enum class Outcome { Added, Skipped, NotData };
  // One folder, which may hold no player's files at all (then nothing is said of it).
  Outcome Read(const std::string& dir);
  void Skip(const std::string& line);

  int levelCount_;
  std::function<void(const std::string&)> onSkipped_;
  std::int64_t players_ = 0;
  std::int64_t skipped_ = 0;
  LevelFunnel funnel_;
  AdStatsFile ads_;
  Distribution coins_;
  Distribution levelsOpen_;
  std::int64_t allLevelsWon_ = 0;
  std::map<int, std::int64_t> showroomFighters_;   // fighter -> players who bought it
  std::map<int, std::int64_t> selectionFighters_;  // position -> players who have it open
  std::vector<std::string> notes_;                 // the first problems met, bounded
};

}  // namespace ringside
