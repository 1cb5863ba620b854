#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Settings.h"

namespace ringside {

class DataFolderLock;
class PrefStore;
class PrototypeLibrary;

// One run of the game on a device: the engine with every platform piece installed,
// over the preference store in the data folder, which it owns while it exists (throws
// DataFolderInUse when another process does). Built before the application starts, so
// a script can prepare stored values first. Runs that follow each other or run side by
// side (restarts, simulated sessions) share `prototypes`, so the content is read once.
class Application {
 public:
  Application(const Settings& settings, std::string dataDir, Device& device,
              std::shared_ptr<Log> log = nullptr,
              std::shared_ptr<const PrototypeLibrary> prototypes = nullptr);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  void Start();  // scene 0
  void Begin();  // the application runs, but loads no scene (a script names one)
  void Quit();   // the store is saved, services flush
  Engine& engine() { return *engine_; }
  PrefStore& prefs();
  const std::string& dataDir() const { return dataDir_; }
  bool IsQuit() const { return quit_; }
  // Error lines written while the application was built (a store moved aside or kept in
  // memory only, a damaged cache): what a host shows before anything else.
  const std::vector<std::string>& StartupErrors() const { return startupErrors_; }
  // The line a host shows while progress cannot be saved (the store keeps values in memory
  // only: a full disk, a read-only folder), empty while it can; a full disk is tried again
  // first, at most once a second. Built when the problem changes, so asking every frame
  // allocates nothing.
  const std::string& SavingNotice();

  static std::string ContentDir(const Settings& settings);
  // The scenes and templates of the settings' content folder, for any number of runs on
  // any threads; each file is read when a run first needs it.
  static std::shared_ptr<const PrototypeLibrary> Prototypes(const Settings& settings);

 private:
  std::string dataDir_;
  std::unique_ptr<DataFolderLock> folderLock_;
  std::unique_ptr<Engine> engine_;
  std::vector<std::string> startupErrors_;
  std::string savingNotice_;
  std::string savingProblem_;  // what savingNotice_ was built from
  bool quit_ = false;
  bool begun_ = false;
};

}  // namespace ringside
