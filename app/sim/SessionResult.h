#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "report/AdStatsFile.h"
#include "report/LevelFunnel.h"

namespace ringside {

// Where a session's coins came from and went to, as the balance moved while the player
// was in each place.
struct CoinFlow {
  std::int64_t alerts = 0;    // player-1 alerts in battles
  std::int64_t wins = 0;      // won matches
  std::int64_t videos = 0;    // the coin store's rewarded videos
  std::int64_t other = 0;     // anything else that raised the balance
  std::int64_t showroom = 0;  // spent on fighters in the showroom
  std::int64_t shop = 0;      // spent in the shop
  std::int64_t otherSpent = 0;
};

// What one session of the real game did, as its driver saw it and the data folder holds.
struct SessionResult {
  std::int64_t gameMs = 0;
  int levelLock = 0;   // "LevelLock" at the end
  int levelsOpen = 1;  // the highest level open as the game shows it ("Level 3": 3)
  bool allLevelsWon = false;
  int stories = 0;
  int battles = 0;
  int wins = 0;
  int continues = 0;
  std::vector<std::int64_t> battleMs;  // each battle, from its start to its end
  int videosRequested = 0;
  int videosWatched = 0;  // watch presses that ended in a reward
  int showroomVisits = 0;
  int fightersBought = 0;  // in the showroom
  int shopVisits = 0;
  CoinFlow coins;
  std::int64_t coinsAtEnd = 0;
  // Session time of each unlock: "level" N (Level N opened), "fighter" N (showroom),
  // "first fighter" 0.
  std::map<std::pair<std::string, int>, std::int64_t> unlockMs;
  std::vector<std::int64_t> balanceAtMark;  // the balance at each twentieth of the session
  AdStatsFile ads;                          // the data folder's ad statistics after quit
  LevelFunnel funnel;                       // the data folder's analytics after quit
  std::string error;                        // empty when the session ran to its end
  std::vector<std::string> steps;
};

}  // namespace ringside
