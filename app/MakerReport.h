#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace ringside {

// The maker's view of one data folder: the level funnel from the analytics file, the ad
// statistics per network and format, and the player's balance and unlocks.
struct MakerReport {
  struct LevelRow {
    int started = 0;
    int completed = 0;
    int failed = 0;
  };
  struct AdRow {
    std::string network;
    std::string format;
    int loads = 0;
    int fills = 0;
    int shows = 0;
    int rewards = 0;
    double FillRate() const { return loads > 0 ? static_cast<double>(fills) / loads : 0.0; }
  };

  std::map<int, LevelRow> levels;
  std::vector<AdRow> ads;
  int coins = 0;
  int fightersUnlocked = 1;  // fighter selection: positions below this count
  int levelLock = 0;
  std::vector<int> showroomFighters;  // bought in the showroom (1..7)
  std::vector<std::string> problems;  // lines that could not be read, missing files

  static MakerReport Read(const std::string& dataDir);
  std::string Table() const;
  nlohmann::json Json() const;
};

}  // namespace ringside
