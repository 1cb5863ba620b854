#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/prefs/PrefStore.h"
#include "progress/StoredKeys.h"

namespace ringside::testing {

// Two players' data folders with known events, ads and stored values, in a fresh
// temporary folder (removed with the fixture).
//
// Player A: Level 1 won; Level 2 lost, then won. Two sessions, 300 s. 250 coins, Level 3
// open, showroom fighter 1. Player B: Level 1 lost. One session, 100.5 s. 40 coins.
class TwoPlayers {
 public:
  TwoPlayers() {
    char pattern[] = "/tmp/ringside-report-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
    root_ = pattern;
    Write("a",
          {"level_start 0", "level_up 0", "level_start 1", "level_end 1", "level_start 1",
           "level_up 1"},
          R"({"sessions": 2, "playSeconds": 300,
              "admob": {"interstitial": {"loadsRequested": 4, "filled": 3, "notFilled": 1, "shows": 2, "rewards": 0}},
              "video": {"rewarded": {"loadsRequested": 2, "filled": 2, "notFilled": 0, "shows": 1, "rewards": 1}}})",
          250, 2, true);
    Write("b", {"level_start 0", "level_end 0"},
          R"({"sessions": 1, "playSeconds": 100.5,
              "admob": {"interstitial": {"loadsRequested": 2, "filled": 1, "notFilled": 1, "shows": 1, "rewards": 0}}})",
          40, 0, false);
  }
  ~TwoPlayers() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  std::string Root() const { return root_.string(); }
  std::string Player(const char* name) const { return (root_ / name).string(); }

  // The figures the report must show for these two players.
  static constexpr const char* kFunnel =
      R"([{"completed":1,"dropOff":50,"failed":1,"level":"Level 1","playersCompleted":1,"playersStarted":2,"started":2},)"
      R"({"completed":1,"dropOff":null,"failed":1,"level":"Level 2","playersCompleted":1,"playersStarted":1,"started":2}])";
  static constexpr const char* kAds =
      R"([{"ad":"admob interstitial","fillRate":66.7,"fills":4,"loads":6,"rewards":0,"shows":3},)"
      R"({"ad":"video rewarded","fillRate":100,"fills":2,"loads":2,"rewards":1,"shows":1}])";

 private:
  void Write(const char* name, std::initializer_list<const char*> events, const char* ads,
             int coins, int levelLock, bool fighter) {
    const auto dir = root_ / name;
    std::filesystem::create_directories(dir);
    std::ofstream analytics(dir / "analytics.jsonl");
    for (const char* e : events) {
      const std::string text(e);
      const auto space = text.find(' ');
      analytics << R"({"event":")" << text.substr(0, space) << R"(","parameters":{"score":)"
                << text.substr(space + 1) << "}}\n";
    }
    std::ofstream(dir / "ads_stats.json") << ads;
    PrefStore prefs(dir.string(), [](const std::string&) {});
    prefs.SetInt(keys::Coins.name(), coins);
    prefs.SetInt(keys::LevelLock.name(), levelLock);
    if (fighter) prefs.SetInt(keys::Character.NameOf(1), 1);
  }

  std::filesystem::path root_;
};

}  // namespace ringside::testing
