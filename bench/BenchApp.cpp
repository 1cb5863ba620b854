/*
 * Drives the whole application for benchmarks, from a temporary data folder to a running fight.
 * RunToMainMenu comes first because it starts the application; StartIdleBattle or StartFight then
 * sets up both players on the shared FightFramework instance and steps the engine. Fighting tells
 * a measuring loop when it needs another StartFight.
 */
#include "BenchApp.h"

#include <filesystem>

#include "platform/engine/EngineAll.h"
#include "platform/framework/FightFramework.h"
#include "platform/framework/fight/FightLoop.h"
#include "platform/prefs/PrefStore.h"
#include "platform/web/WebAnswers.h"
#include "progress/StoredKeys.h"
#include "sim/MenuDriver.h"

namespace ringside::bench {

namespace {
const Settings& BenchSettings() {
  static const Settings settings =
      Settings::LoadFile(std::string(RINGSIDE_SOURCE_DIR) + "/content/settings.json");
  return settings;
}
}  // namespace

BenchApp::BenchApp(bool fresh, const std::string& under) {
  folder_ = std::make_unique<TempFolder>("ringside-bench", under);
  dataDir_ = folder_->path();
  device_.backends().Provide<WebAnswers>(std::make_shared<WebAnswers>(false));
  // Built once per process, by the first BenchApp even if that one is fresh; a fresh one passes
  // null instead.
  static const auto prototypes = Application::Prototypes(BenchSettings());
  auto log = std::make_shared<Log>();
  log->SetKeepEntries(false);
  app_ = std::make_unique<Application>(BenchSettings(), dataDir_, device_, log,
                                       fresh ? nullptr : prototypes);
}

// Ends the application while the device and data folder it was built on still exist.
BenchApp::~BenchApp() { app_.reset(); }

bool BenchApp::RunToMainMenu() {
  app_->Start();
  return ringside::RunToMainMenu(engine(), 60);
}

bool BenchApp::StartIdleBattle() {
  FightFramework* fw = FightFramework::Instance();
  fw->battle.roundTime = 0;  // no time over while the bench runs
  fw->SetCPU(1, false);
  fw->SetCPU(2, false);
  fw->SetPlayer1Name("Kaito");
  fw->SetPlayer2Name("Mara");
  fw->StartBattle(0);
  engine().Advance(4);
  return fw->GetBattleHud() && fw->IsBattleRunning();
}

bool BenchApp::StartFight() {
  Engine& engine = this->engine();
  FightFramework* fw = FightFramework::Instance();
  if (!fw) return false;
  // Already on the main menu, no screen change or waiting is needed.
  if (!MainMenuShown(engine)) {
    fw->StartMainMenuScreen(0);
    if (!ringside::RunToMainMenu(engine, 30)) return false;
  }
  PrefStore& prefs = app_->prefs();
  keys::SelectedLevel.Set(prefs, keys::LevelLock.Get(prefs));
  fw->SetGameMode(GameMode::StoryMode);
  const auto fighters = fw->GetSelectableCharacters(GameMode::StoryMode);
  // Fighters 0 and 1 are both indexed below, so a shorter list has to stop here.
  if (fighters.size() < 2) return false;
  fw->SetPlayer1(fighters[0]);
  fw->SetPlayer2(fighters[1]);
  fw->SetCPU(1, true);
  fw->SetCPU(2, true);
  fw->StartBattle(0);
  // Tests before stepping, so a fight that is already up costs no frame; gives up after 60 * 15 =
  // 900 frames.
  for (int i = 0; i < 60 * 15; ++i) {
    FightLoop* fight = fw->GetFightLoop();
    if (fight && fight->IsRunning() && fw->GetBattleHud()) return true;
    engine.Frame();
  }
  return false;
}

// A missing framework or fight loop counts as not fighting, as does a running loop in any phase
// outside the three below.
bool BenchApp::Fighting() {
  FightFramework* fw = FightFramework::Instance();
  const FightLoop* fight = fw ? fw->GetFightLoop() : nullptr;
  if (!fight || !fight->IsRunning()) return false;
  const FightLoop::Phase phase = fight->phase();
  return phase == FightLoop::Phase::RoundIntro || phase == FightLoop::Phase::Fighting ||
         phase == FightLoop::Phase::RoundOver;
}

}  // namespace ringside::bench
