#pragma once

#include <fstream>
#include <mutex>
#include <string>

#include "platform/engine/Log.h"

namespace ringside {

class Application;
class Settings;

// Where a host playing for a player sends the game's log: the maker's lines are not the
// player's to read. They go to the data folder's log file (the settings' maker.logFile,
// empty for none; the previous session's file is kept beside it as NAME.old), and to the
// player's screen only when a maker asks for it (maker.showLog, `play --log`).
class PlayerLog {
 public:
  PlayerLog(const Settings& settings, const std::string& dataDir);
  PlayerLog(const PlayerLog&) = delete;
  PlayerLog& operator=(const PlayerLog&) = delete;

  // The maker asked to see the log while playing.
  bool shown() const { return shown_; }
  const std::string& path() const { return path_; }
  // One line, as the host prints it ("[info] text"); from any thread.
  void Write(const LogEntry& entry);

  static bool Shown(const Settings& settings);

 private:
  std::mutex mutex_;
  std::ofstream file_;
  std::string path_;
  bool shown_ = false;
};

}  // namespace ringside
