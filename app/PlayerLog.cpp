#include "PlayerLog.h"

#include <filesystem>
#include <system_error>

#include "platform/engine/Settings.h"

namespace ringside {

bool PlayerLog::Shown(const Settings& settings) {
  return settings.Get<bool>("maker.showLog", false);
}

PlayerLog::PlayerLog(const Settings& settings, const std::string& dataDir)
    : shown_(Shown(settings)) {
  const std::string name = settings.Get<std::string>("maker.logFile", "ringside.log");
  if (name.empty()) return;
  const std::filesystem::path path = std::filesystem::path(dataDir) / name;
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) std::filesystem::rename(path, path.string() + ".old", ec);
  file_.open(path, std::ios::out | std::ios::trunc);
  if (file_) path_ = path.string();
}

void PlayerLog::Write(const LogEntry& entry) {
  std::lock_guard lock(mutex_);
  // A file that cannot be written (a full disk) is given up: the game plays on.
  if (!file_) return;
  file_ << Log::Format(entry) << '\n';
  file_.flush();
}

}  // namespace ringside
