#include "BenchApp.h"

#include <filesystem>

#include "platform/engine/EngineAll.h"
#include "platform/framework/FightFramework.h"
#include "platform/web/WebAnswers.h"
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
  static const auto prototypes = Application::Prototypes(BenchSettings());
  auto log = std::make_shared<Log>();
  log->SetKeepEntries(false);
  app_ = std::make_unique<Application>(BenchSettings(), dataDir_, device_, log,
                                       fresh ? nullptr : prototypes);
}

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

}  // namespace ringside::bench
