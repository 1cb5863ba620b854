/*
 * Builds one run of the game over a locked data folder and takes it down again. The constructor
 * turns settings into an engine configuration, registers the preference store as an engine
 * service, runs the platform installers and collects the errors logged meanwhile. Begin prepares
 * static state, Start also starts the application, and Quit takes effect once. The store is
 * reached through the engine, so prefs and SavingNotice need a live engine.
 */
#include "Application.h"

#include <filesystem>

#include "PlatformInstallers.h"
#include "platform/engine/PrototypeLibrary.h"
#include "platform/engine/StaticState.h"
#include "platform/prefs/DataFolderLock.h"
#include "platform/prefs/PrefStore.h"

namespace ringside {

std::string Application::ContentDir(const Settings& settings) {
  return settings.ResolvePath(settings.Get<std::string>("contentDir", "."));
}

std::shared_ptr<const PrototypeLibrary> Application::Prototypes(const Settings& settings) {
  return std::make_shared<const PrototypeLibrary>(ContentDir(settings));
}

Application::Application(const Settings& settings, std::string dataDir, Device& device,
                         std::shared_ptr<Log> log,
                         std::shared_ptr<const PrototypeLibrary> prototypes)
    : dataDir_(std::move(dataDir)), folderLock_(std::make_unique<DataFolderLock>(dataDir_)) {
  // A log shared with an earlier run (a script's restart) already holds that run's lines.
  const std::size_t firstEntry = log ? log->Size() : 0;
  EngineConfig config;
  config.frameRate = settings.Get<int>("engine.frameRate", 60);
  config.fixedStepRate = settings.Get<int>("engine.fixedStepRate", 60);
  config.seed = settings.Get<std::uint32_t>("engine.seed", 1);
  config.contentDir = ContentDir(settings);
  config.buildScenes = settings.Get<std::vector<std::string>>("scenes", {});
  config.log = std::move(log);
  config.prototypes = std::move(prototypes);
  engine_ = std::make_unique<Engine>(std::move(config), settings, device);
  Engine& engine = *engine_;
  for (const std::string& warning : settings.Warnings()) engine.log().Warning(warning);
  auto prefs = std::make_shared<PrefStore>(
      dataDir_, [&engine](const std::string& text) { engine.log().Error(text); });
  engine.services().Provide<PrefStore>(prefs);
  // The listeners share ownership of the store. A pause only requests a checkpoint, while quitting
  // calls it directly.
  engine.AddPauseListener([prefs](bool paused) {
    if (paused) prefs->RequestCheckpoint();
  });
  engine.AddQuitListener([prefs] { prefs->Checkpoint(); });
  InstallContext context{engine, device, dataDir_};
  PlatformInstallers::InstallAll(context);
  // If a shared log already held 40 entries, the scan starts at 40, so an earlier run's errors are
  // not reported again.
  for (const LogEntry& entry : engine.log().EntriesFrom(firstEntry))
    if (entry.level == LogLevel::Error) startupErrors_.push_back(entry.text);
}

Application::~Application() {
  Quit();
  // The engine goes first, while the folder lock is still held.
  engine_.reset();
}

void Application::Begin() {
  // A repeated call must not reset static state under a running game.
  if (begun_) return;
  begun_ = true;
  engine_->MakeCurrent();
  StaticState::ResetAll();
}

void Application::Start() {
  Begin();
  engine_->StartApplication();
}

void Application::Quit() {
  if (quit_ || !engine_) return;
  // Set before the engine quits, so a nested call returns at once.
  quit_ = true;
  engine_->Quit();
}

PrefStore& Application::prefs() { return *engine_->services().Get<PrefStore>(); }

const std::string& Application::SavingNotice() {
  PrefStore& store = prefs();
  store.TryWritingAgain();
  if (store.IsDurable() || store.FilePath().empty()) {
    savingNotice_.clear();
    return savingNotice_;
  }
  // The empty check matters when the store gives no reason: the problem then equals the initial
  // empty savingProblem_, yet a notice is still due.
  if (savingNotice_.empty() || savingProblem_ != store.WriteProblem()) {
    savingProblem_ = store.WriteProblem();
    savingNotice_ = "Progress is not being saved" +
                    (savingProblem_.empty() ? std::string() : " (" + savingProblem_ + ")") +
                    ": it is kept while the game runs.";
  }
  return savingNotice_;
}

}  // namespace ringside
