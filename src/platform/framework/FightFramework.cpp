#include "platform/framework/FightFramework.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/engine/EngineAll.h"
#include "platform/engine/StaticState.h"
#include "platform/framework/BattleHudBase.h"
#include "platform/framework/FrameworkScreen.h"
#include "platform/framework/fight/FightLoop.h"
#include "platform/prefs/PrefStore.h"

namespace ringside {

namespace {

std::string NotFound(std::string_view kind) {
  return std::string(kind) +
         " Screen not found! Make sure you have set the prefab correctly in the Global Editor";
}

}  // namespace

// Hands the battle's events to the HUD copy that is current while the battle runs.
class FightFramework::BattleRelay : public FightEvents {
 public:
  explicit BattleRelay(FightFramework& framework) : framework_(framework) {}
  void OnBattleBegin(const Fighter& p1, const Fighter& p2) override {
    if (BattleHudBase* hud = framework_.hud_.Get())
      hud->OnBattleBegin(p1, p2, framework_.GetStage());
  }
  void OnRoundBegin(int round) override {
    if (BattleHudBase* hud = framework_.hud_.Get()) hud->OnRoundBegin(round);
  }
  void OnAlert(const std::string& message, const Fighter* who) override {
    if (BattleHudBase* hud = framework_.hud_.Get()) hud->OnNewAlert(message, who);
  }
  void OnRoundEnd(const Fighter& winner, const Fighter& loser) override {
    if (BattleHudBase* hud = framework_.hud_.Get()) hud->OnRoundEnd(winner, loser);
  }
  void OnTimeOver() override {
    if (BattleHudBase* hud = framework_.hud_.Get()) hud->OnTimeOver();
  }
  void OnBattleEnd(const Fighter& winner, const Fighter& loser) override {
    framework_.paused_ = false;
    if (BattleHudBase* hud = framework_.hud_.Get()) hud->OnBattleEnd(winner, loser);
  }
  void OnLifeChanged(const Fighter& fighter) override {
    if (BattleHudBase* hud = framework_.hud_.Get()) hud->OnLifeChanged(fighter);
  }

 private:
  FightFramework& framework_;
};

Ref<FightFramework>& FightFramework::instance() {
  thread_local Ref<FightFramework> live;
  return live;
}

FightFramework* FightFramework::Instance() { return instance().Get(); }

FightFramework::~FightFramework() = default;

FightFramework::FightFramework() : relay_(std::make_unique<BattleRelay>(*this)) {
  for (int level = 0; level <= static_cast<int>(DifficultyLevel::Impossible); ++level)
    aiDifficultySettings.push_back({static_cast<DifficultyLevel>(level)});
}

void FightFramework::Bind(TypeBuilder<FightFramework>& b) {
  using Op = void (FightFramework::*)();
  using FadeOp = void (FightFramework::*)(float);
  b.Field("screens", &FightFramework::screens)
      .Field("canvas", &FightFramework::canvas)
      .Field("characters", &FightFramework::characters)
      .Field("stages", &FightFramework::stages)
      .Field("storyModeCharacters", &FightFramework::storyModeCharacters)
      .Field("versusModeCharacters", &FightFramework::versusModeCharacters)
      .Field("storyModeBattles", &FightFramework::storyModeBattles)
      .Field("storyModeOpeningScreen", &FightFramework::storyModeOpeningScreen)
      .Field("storyModeConversationScreen", &FightFramework::storyModeConversationScreen)
      .Field("customControlsScreen", &FightFramework::customControlsScreen)
      .Field("battle", &FightFramework::battle)
      .Field("aiDifficultySettings", &FightFramework::aiDifficultySettings)
      .Field("networkAddonInstalled", &FightFramework::networkAddonInstalled)
      .Field("alternativeInputAddonInstalled", &FightFramework::alternativeInputAddonInstalled);

  b.Property("player1", &FightFramework::player1Name, &FightFramework::SetPlayer1Name)
      .Property("player2", &FightFramework::player2Name, &FightFramework::SetPlayer2Name)
      .Property("stage", &FightFramework::stageName, &FightFramework::SetStageName)
      .Property("gameMode", &FightFramework::gameModeValue, &FightFramework::SetGameModeValue);

  b.Operation("StartIntroScreen", static_cast<Op>(&FightFramework::StartIntroScreen))
      .Operation("StartIntroScreen", static_cast<FadeOp>(&FightFramework::StartIntroScreen))
      .Operation("StartMainMenuScreen", static_cast<Op>(&FightFramework::StartMainMenuScreen))
      .Operation("StartMainMenuScreen", static_cast<FadeOp>(&FightFramework::StartMainMenuScreen))
      .Operation("StartOptionsScreen", static_cast<Op>(&FightFramework::StartOptionsScreen))
      .Operation("StartOptionsScreen", static_cast<FadeOp>(&FightFramework::StartOptionsScreen))
      .Operation("StartCreditsScreen", static_cast<Op>(&FightFramework::StartCreditsScreen))
      .Operation("StartCreditsScreen", static_cast<FadeOp>(&FightFramework::StartCreditsScreen))
      .Operation("StartCharacterSelectionScreen",
                 static_cast<Op>(&FightFramework::StartCharacterSelectionScreen))
      .Operation("StartCharacterSelectionScreen",
                 static_cast<FadeOp>(&FightFramework::StartCharacterSelectionScreen))
      .Operation("StartLevelSelectionScreen",
                 static_cast<Op>(&FightFramework::StartLevelSelectionScreen))
      .Operation("StartLevelSelectionScreen",
                 static_cast<FadeOp>(&FightFramework::StartLevelSelectionScreen))
      .Operation("StartStageSelectionScreen",
                 static_cast<Op>(&FightFramework::StartStageSelectionScreen))
      .Operation("StartStageSelectionScreen",
                 static_cast<FadeOp>(&FightFramework::StartStageSelectionScreen))
      .Operation("StartLoadingBattleScreen",
                 static_cast<Op>(&FightFramework::StartLoadingBattleScreen))
      .Operation("StartLoadingBattleScreen",
                 static_cast<FadeOp>(&FightFramework::StartLoadingBattleScreen))
      .Operation("StartVersusModeScreen", &FightFramework::StartVersusModeScreen)
      .Operation("StartVersusModeAfterBattleScreen",
                 &FightFramework::StartVersusModeAfterBattleScreen)
      .Operation("StartStoryModeContinueScreen", &FightFramework::StartStoryModeContinueScreen)
      .Operation("StartStoryModeGameOverScreen", &FightFramework::StartStoryModeGameOverScreen)
      .Operation("StartStoryModeCongratulationsScreen",
                 &FightFramework::StartStoryModeCongratulationsScreen)
      .Operation("StartNetworkGameScreen", &FightFramework::StartNetworkGameScreen)
      .Operation("StartHostGameScreen", &FightFramework::StartHostGameScreen)
      .Operation("StartJoinGameScreen", &FightFramework::StartJoinGameScreen)
      .Operation("StartConnectionLostScreen", &FightFramework::StartConnectionLostScreen)
      .Operation("StartCustomControlsScreen", &FightFramework::StartCustomControlsScreen);

  b.Operation("StartStoryMode", &FightFramework::StartStoryMode)
      .Operation("StartVersusMode", &FightFramework::StartVersusMode)
      .Operation("StartPlayerVersusPlayer", &FightFramework::StartPlayerVersusPlayer)
      .Operation("StartPlayerVersusCpu", &FightFramework::StartPlayerVersusCpu)
      .Operation("StartCpuVersusCpu", &FightFramework::StartCpuVersusCpu)
      .Operation("StartTrainingMode", &FightFramework::StartTrainingMode)
      .Operation("Quit", &FightFramework::Quit)
      .Operation("StartStoryModeOpening", &FightFramework::StartStoryModeOpening)
      .Operation("StartStoryModeBattle", &FightFramework::StartStoryModeBattle)
      .Operation("WonStoryModeBattle", &FightFramework::WonStoryModeBattle)
      .Operation("ContinueStoryMode", &FightFramework::ContinueStoryMode)
      .Operation("StartBattle", static_cast<Op>(&FightFramework::StartBattle))
      .Operation("StartBattle", static_cast<FadeOp>(&FightFramework::StartBattle))
      .Operation("EndGame", &FightFramework::EndGame)
      .Operation("PauseGame", &FightFramework::PauseGame)
      .Operation("IsPaused", &FightFramework::IsPaused)
      .Operation("IsBattleRunning", &FightFramework::IsBattleRunning)
      .Operation("StopSounds", &FightFramework::StopSounds)
      .Operation("StopMusic", &FightFramework::StopMusic)
      .Operation("GetLocalPlayer", &FightFramework::GetLocalPlayer)
      .Operation("IsCPU", &FightFramework::IsCPU)
      .Operation("SetCPU", &FightFramework::SetCPU)
      .Operation("IsNetworkAddonInstalled", &FightFramework::IsNetworkAddonInstalled)
      .Operation("GetLocalIP", &FightFramework::GetLocalIP)
      .Operation("GetNetworkPort", &FightFramework::GetNetworkPort)
      .Operation("GetMusic", &FightFramework::GetMusic)
      .Operation("SetMusic", &FightFramework::SetMusic)
      .Operation("GetMusicVolume", &FightFramework::GetMusicVolume)
      .Operation("SetMusicVolume", &FightFramework::SetMusicVolume)
      .Operation("GetSoundFX", &FightFramework::GetSoundFX)
      .Operation("SetSoundFX", &FightFramework::SetSoundFX)
      .Operation("GetSoundFXVolume", &FightFramework::GetSoundFXVolume)
      .Operation("SetSoundFXVolume", &FightFramework::SetSoundFXVolume)
      .Operation("GetDifficultyIndex", &FightFramework::GetDifficultyIndex)
      .Operation("ToggleAIEngine", &FightFramework::ToggleAIEngine)
      .Operation("GetDebugMode", &FightFramework::GetDebugMode)
      .Operation("SetDebugMode", &FightFramework::SetDebugMode)
      .Operation("IsAlternativeInputAddonInstalled",
                 &FightFramework::IsAlternativeInputAddonInstalled);
}

// ---- lifecycle ----

void FightFramework::Awake() {
  if (FightFramework* live = Instance(); live && live != this) {
    engine().Destroy(&gameObject());
    return;
  }
  instance() = this;
  networkAddonInstalled =
      engine().settings().Get<bool>("framework.networkAddon", networkAddonInstalled);
  if (auto* store = engine().services().Get<PrefStore>()) settings_.Load(*store);
}

namespace {
// Whether this application has opened the intro yet (the game scene comes back after the
// showroom without starting the application again).
bool& IntroOpened() {
  thread_local bool opened = false;
  return opened;
}
[[maybe_unused]] const bool resetIntroOpened =
    StaticState::OnApplicationStart([] { IntroOpened() = false; });
}  // namespace

void FightFramework::Start() {
  // Application start: the intro, or the main menu when there is no intro. A later load
  // of the game scene (back from another scene) goes straight to the main menu.
  if (screens.introScreen && !IntroOpened()) {
    IntroOpened() = true;
    StartIntroScreen(0);
  } else {
    StartMainMenuScreen(0);
  }
}

void FightFramework::FixedUpdate() {
  for (InputSource& controller : controllers_) controller.Latch();
  if (FrameworkScreen* screen = currentScreen_.Get()) screen->DoFixedUpdate();
  if (fight_ && fight_->IsRunning() && !paused_) {
    auto read = [](const InputSource& in) {
      FightInput input;
      input.horizontal = static_cast<int>(in.HorizontalAxisRaw());
      input.vertical = static_cast<int>(in.VerticalAxisRaw());
      input.attack = in.Pressed(InputKey::Attack);
      input.block = in.Pressed(InputKey::Block);
      input.special = in.Pressed(InputKey::Special);
      return input;
    };
    fight_->FixedStep(read(controllers_[0]), read(controllers_[1]));
  }
}

void FightFramework::StartScreenBeforeSelection() {
  if (gameMode_ == GameMode::VersusMode && GetVersusModeScreen())
    StartVersusModeScreen();
  else if (gameMode_ == GameMode::NetworkGame)
    StartNetworkGameScreen();
  else
    StartMainMenuScreen();
}

void FightFramework::OnDestroy() {
  if (Instance() == this) instance().Reset();
}

// ---- screens ----

FrameworkScreen* FightFramework::ShowScreen(const Prefab& screen) {
  if (!screen) return nullptr;
  const GameObject& original = *screen.root;
  const auto* next = original.GetComponent<FrameworkScreen>();
  if (!next) {
    engine().log().Error("The template " + screen.name + " has no screen component");
    return nullptr;
  }
  const FrameworkScreen* previous = currentScreen_.Get();
  auto listeners = screenListeners_;  // a listener may remove itself
  for (auto& [id, listener] : listeners) listener(previous, next);

  GameObject* copy = engine().Instantiate(original, canvas.Get());
  auto* shown = copy->GetComponent<FrameworkScreen>();
  currentScreen_ = shown;
  if (shown) shown->OnShow();
  return shown;
}

void FightFramework::HideScreen(FrameworkScreen* screen) {
  if (!screen) return;
  Ref<FrameworkScreen> hidden(screen);
  if (currentScreen_ == screen) currentScreen_.Reset();
  screen->OnHide();
  // OnHide may have destroyed the copy itself.
  if (hidden) engine().Destroy(&hidden->gameObject());
}

int FightFramework::AddScreenChangedListener(ScreenChangedListener listener) {
  int id = nextListenerId_++;
  screenListeners_.emplace_back(id, std::move(listener));
  return id;
}

void FightFramework::RemoveScreenChangedListener(int id) {
  std::erase_if(screenListeners_, [id](const auto& entry) { return entry.first == id; });
}

void FightFramework::OpenPrefab(const Prefab* prefab, double fadeTime, std::string notFoundError) {
  if (!(fadeTime > 0)) fadeTime = 0;
  const double half = fadeTime / 2;
  fade_.FadeOut(engine(), this, half, [this, prefab, half, error = std::move(notFoundError)] {
    fade_.FadeIn(engine(), half);
    EndGame();
    HideScreen(currentScreen_.Get());
    if (!*prefab) {
      engine().log().Error(error);
      return;
    }
    ShowScreen(*prefab);
  });
}

void FightFramework::OpenScreen(Prefab ScreenRegistry::*slot, double fadeTime,
                                std::string notFoundError) {
  OpenPrefab(&(screens.*slot), fadeTime, std::move(notFoundError));
}

// ---- opening operations ----

void FightFramework::StartIntroScreen() { StartIntroScreen(screens.defaultFadeDuration); }
void FightFramework::StartIntroScreen(float fadeTime) {
  OpenScreen(&ScreenRegistry::introScreen, fadeTime, NotFound("Intro"));
}

void FightFramework::StartMainMenuScreen() { StartMainMenuScreen(screens.defaultFadeDuration); }
void FightFramework::StartMainMenuScreen(float fadeTime) {
  OpenScreen(&ScreenRegistry::mainMenuScreen, fadeTime, NotFound("Main Menu"));
}

void FightFramework::StartOptionsScreen() { StartOptionsScreen(screens.defaultFadeDuration); }
void FightFramework::StartOptionsScreen(float fadeTime) {
  OpenScreen(&ScreenRegistry::optionsScreen, fadeTime, NotFound("Options"));
}

void FightFramework::StartCreditsScreen() { StartCreditsScreen(screens.defaultFadeDuration); }
void FightFramework::StartCreditsScreen(float fadeTime) {
  OpenScreen(&ScreenRegistry::creditsScreen, fadeTime, NotFound("Credits"));
}

void FightFramework::StartCharacterSelectionScreen() {
  StartCharacterSelectionScreen(screens.defaultFadeDuration);
}
void FightFramework::StartCharacterSelectionScreen(float fadeTime) {
  OpenScreen(&ScreenRegistry::characterSelectionScreen, fadeTime, NotFound("Character Selection"));
}

void FightFramework::StartLevelSelectionScreen() {
  StartLevelSelectionScreen(screens.defaultFadeDuration);
}
void FightFramework::StartLevelSelectionScreen(float fadeTime) {
  engine().log().Info("Here in StartlevelSelection");
  OpenScreen(&ScreenRegistry::levelSelectionScreen, fadeTime, NotFound("Level Selection"));
}

void FightFramework::StartStageSelectionScreen() {
  StartStageSelectionScreen(screens.defaultFadeDuration);
}
void FightFramework::StartStageSelectionScreen(float fadeTime) {
  OpenScreen(&ScreenRegistry::stageSelectionScreen, fadeTime, NotFound("Stage Selection"));
}

void FightFramework::StartLoadingBattleScreen() {
  StartLoadingBattleScreen(screens.defaultFadeDuration);
}
void FightFramework::StartLoadingBattleScreen(float fadeTime) {
  OpenScreen(&ScreenRegistry::loadingBattleScreen, fadeTime, NotFound("Loading Battle"));
}

void FightFramework::StartVersusModeScreen() {
  OpenScreen(&ScreenRegistry::versusModeScreen, screens.defaultFadeDuration,
             NotFound("Versus Mode"));
}

void FightFramework::StartVersusModeAfterBattleScreen() {
  OpenScreen(&ScreenRegistry::versusModeAfterBattleScreen, screens.defaultFadeDuration,
             NotFound("Versus Mode After Battle"));
}

void FightFramework::StartStoryModeContinueScreen() {
  OpenScreen(&ScreenRegistry::storyModeContinueScreen, screens.defaultFadeDuration,
             NotFound("Story Mode Continue"));
}

void FightFramework::StartStoryModeGameOverScreen() {
  OpenScreen(&ScreenRegistry::storyModeGameOverScreen, screens.defaultFadeDuration,
             NotFound("Story Mode Game Over"));
}

void FightFramework::StartStoryModeCongratulationsScreen() {
  OpenScreen(&ScreenRegistry::storyModeCongratulationsScreen, screens.defaultFadeDuration,
             NotFound("Story Mode Congratulations"));
}

void FightFramework::StartNetworkGameScreen() {
  OpenScreen(&ScreenRegistry::networkGameScreen, screens.defaultFadeDuration,
             NotFound("Network Game"));
}

void FightFramework::StartHostGameScreen() {
  OpenScreen(&ScreenRegistry::hostGameScreen, screens.defaultFadeDuration, NotFound("Host Game"));
}

void FightFramework::StartJoinGameScreen() {
  OpenScreen(&ScreenRegistry::joinGameScreen, screens.defaultFadeDuration, NotFound("Join Game"));
}

void FightFramework::StartConnectionLostScreen() {
  OpenScreen(&ScreenRegistry::connectionLostScreen, screens.defaultFadeDuration,
             NotFound("Connection Lost"));
}

void FightFramework::StartCustomControlsScreen() {
  OpenPrefab(&customControlsScreen, screens.defaultFadeDuration, NotFound("Custom Controls"));
}

// ---- game modes ----

void FightFramework::StartStoryMode() {
  SetCPU(1, false);
  SetCPU(2, true);
  gameMode_ = GameMode::StoryMode;
  StartCharacterSelectionScreen();
}

void FightFramework::StartVersusMode() {
  if (GetVersusModeScreen()) {
    gameMode_ = GameMode::VersusMode;
    StartVersusModeScreen();
  } else {
    StartPlayerVersusPlayer();
  }
}

void FightFramework::StartPlayerVersusPlayer() {
  SetCPU(1, false);
  SetCPU(2, false);
  gameMode_ = GameMode::VersusMode;
  StartCharacterSelectionScreen();
}

void FightFramework::StartPlayerVersusCpu() {
  SetCPU(1, false);
  SetCPU(2, true);
  gameMode_ = GameMode::VersusMode;
  StartCharacterSelectionScreen();
}

void FightFramework::StartCpuVersusCpu() {
  SetCPU(1, true);
  SetCPU(2, true);
  gameMode_ = GameMode::VersusMode;
  StartCharacterSelectionScreen();
}

void FightFramework::StartTrainingMode() {
  SetCPU(1, false);
  SetCPU(2, true);
  gameMode_ = GameMode::TrainingRoom;
  StartCharacterSelectionScreen();
}

void FightFramework::Quit() {
  engine().log().Info("Application quit");
  engine().Quit();
}

// ---- story mode ----

void FightFramework::StartStoryModeOpening() {
  gameMode_ = GameMode::StoryMode;
  storyOpponents_.clear();
  storyStages_.clear();
  storyIndex_ = 0;
  // The run's opponents: the story fighters but player 1's own, in a shuffled order (the
  // engine's seeded random, so a run replays the same), each on a stage drawn at random.
  for (const FighterRecord* fighter : GetSelectableCharacters(GameMode::StoryMode)) {
    int index = CharacterIndex(fighter);
    if (index != p1Character_) storyOpponents_.push_back(index);
  }
  if (storyOpponents_.empty() && p1Character_ >= 0) storyOpponents_.push_back(p1Character_);
  Random& random = engine().random();
  for (std::size_t i = storyOpponents_.size(); i > 1; --i)
    std::swap(storyOpponents_[i - 1],
              storyOpponents_[static_cast<std::size_t>(random.Range(0, static_cast<int>(i)))]);
  if (storyModeBattles > 0 && static_cast<int>(storyOpponents_.size()) > storyModeBattles)
    storyOpponents_.resize(static_cast<std::size_t>(storyModeBattles));
  for (std::size_t i = 0; i < storyOpponents_.size(); ++i)
    storyStages_.push_back(stages.empty() ? -1 : random.Range(0, static_cast<int>(stages.size())));

  if (storyModeOpeningScreen) {
    storyStep_ = StoryStep::Opening;
    OpenPrefab(&storyModeOpeningScreen, screens.defaultFadeDuration, NotFound("Story Mode"));
  } else {
    StartStoryModeBattle();
  }
}

void FightFramework::StartStoryModeBattle() {
  if (storyIndex_ >= static_cast<int>(storyOpponents_.size())) {
    if (storyOpponents_.empty()) {
      engine().log().Error("Story mode has no opponent to fight");
      return;
    }
    StartStoryModeCongratulationsScreen();
    return;
  }
  const auto at = static_cast<std::size_t>(storyIndex_);
  p2Character_ = storyOpponents_[at];
  stage_ = storyStages_[at];
  if (storyModeConversationScreen) {
    storyStep_ = StoryStep::Conversation;
    OpenPrefab(&storyModeConversationScreen, screens.defaultFadeDuration,
               NotFound("Story Mode Conversation"));
  } else {
    storyStep_ = StoryStep::None;
    StartLoadingBattleScreen();
  }
}

void FightFramework::WonStoryModeBattle() {
  ++storyIndex_;
  if (storyIndex_ < static_cast<int>(storyOpponents_.size()))
    StartStoryModeBattle();
  else
    StartStoryModeCongratulationsScreen();
}

void FightFramework::ContinueStoryMode() {
  StoryStep step = storyStep_;
  storyStep_ = StoryStep::None;
  if (step == StoryStep::Opening)
    StartStoryModeBattle();
  else if (step == StoryStep::Conversation)
    StartLoadingBattleScreen();
}

// ---- battle ----

void FightFramework::StartBattle() { StartBattle(screens.defaultFadeDuration); }

void FightFramework::StartBattle(float fadeTime) {
  if (!GetPlayer1Character() || !GetPlayer2Character()) {
    engine().log().Error("Cannot start a battle: both players need a fighter");
    return;
  }
  if (!(fadeTime > 0)) fadeTime = 0;
  const double half = fadeTime / 2;
  fade_.FadeOut(engine(), this, half, [this, half] {
    fade_.FadeIn(engine(), half);
    EndGame();
    HideScreen(currentScreen_.Get());
    if (!screens.battleHudScreen) {
      engine().log().Error(NotFound("Battle HUD"));
      return;
    }
    BeginBattle();
  });
}

void FightFramework::BeginBattle() {
  const FighterRecord* p1 = GetPlayer1Character();
  const FighterRecord* p2 = GetPlayer2Character();
  if (!p1 || !p2) {
    engine().log().Error("Cannot start a battle: both players need a fighter");
    return;
  }
  if (!GetStage() && !stages.empty()) stage_ = 0;

  FightConfig config;
  config.rounds = std::max(1, battle.rounds);
  config.roundTime = battle.roundTime;
  config.fightText = battle.fightText;
  config.perfectText = battle.perfectText;
  config.victoryText = battle.victoryText;
  config.timeOverText = battle.timeOverText;
  config.roundText = battle.roundText;
  config.comboText = battle.comboText;
  config.firstHitText = battle.firstHitText;
  config.difficulty = static_cast<int>(settings_.difficulty);
  config.fixedStepRate = engine().fixedStepRate();
  auto setup = [](const FighterRecord& record) {
    FighterSetup s;
    s.name = record.name;
    s.maxLife = std::max(1, record.maxLife);
    s.attack = std::max(0, record.attack);
    s.defence = std::max(1, record.defence);
    s.walkSpeed = record.walkSpeed;
    return s;
  };
  const FighterSetup setup1 = setup(*p1);
  const FighterSetup setup2 = setup(*p2);

  ShowScreen(screens.battleHudScreen);
  hud_ = dynamic_cast<BattleHudBase*>(currentScreen_.Get());
  if (!hud_) engine().log().Warning("The battle HUD template has no BattleHudBase component");
  fight_ = std::make_unique<FightLoop>(
      config, static_cast<std::uint32_t>(engine().random().Range(0, 0x7fffffff)));
  fight_->SetComputer(1, IsCPU(1));
  fight_->SetComputer(2, IsCPU(2));
  fight_->SetListener(relay_.get());
  paused_ = false;
  fight_->Begin(setup1, setup2);
}

bool FightFramework::IsBattleRunning() const { return fight_ && fight_->IsRunning(); }

void FightFramework::EndGame() {
  paused_ = false;
  if (!fight_) return;
  fight_->SetListener(nullptr);
  // The HUD still holds the battle's fighters until it is hidden: keep them alive.
  endedFight_ = std::move(fight_);
}

void FightFramework::PauseGame(bool pause) {
  if (!IsBattleRunning() || pause == paused_) return;
  paused_ = pause;
  fight_->SetPaused(pause);
  if (BattleHudBase* hud = hud_.Get()) hud->OnGamePaused(pause);
}

// ---- delayed actions ----

std::int64_t FightFramework::SynchronizedDelaySteps(double seconds, int fixedStepsPerSecond) {
  if (!(seconds > 0) || fixedStepsPerSecond <= 0) return 0;
  // Decimal seconds are not exact in binary (0.58 x 50 is 28.99..): a hair of slack keeps
  // whole step counts whole before rounding down.
  double steps = std::floor(seconds * fixedStepsPerSecond + 1e-6);
  return static_cast<std::int64_t>(std::min(steps, 1e15));
}

void FightFramework::DelaySynchronizedAction(std::function<void()> action, double seconds,
                                             const Component* owner) {
  if (!action) return;
  Engine& e = engine();
  const double due = static_cast<double>(e.fixedStepCount()) +
                     static_cast<double>(SynchronizedDelaySteps(seconds, e.fixedStepRate()));
  e.scheduler().At(owner ? owner : this, Clock::FixedStep, due, std::move(action));
}

void FightFramework::DelayLocalAction(std::function<void()> action, double seconds,
                                      const Component* owner) {
  if (!action) return;
  Engine& e = engine();
  e.scheduler().At(owner ? owner : this, Clock::Game, e.time() + std::max(0.0, seconds),
                   std::move(action));
}

// ---- sound ----

void FightFramework::PlayMusic(const std::string& clip) {
  if (clip.empty()) return;
  lastMusic_ = clip;
  if (settings_.music) engine().audio().Record(AudioLog::Kind::Music, clip, engine().time());
}

void FightFramework::StopMusic() { lastMusic_.clear(); }

void FightFramework::PlaySound(const std::string& clip) { PlaySound(clip, 1.0f); }

void FightFramework::PlaySound(const std::string& clip, float volume) {
  if (clip.empty() || !settings_.soundFX || volume <= 0) return;
  engine().audio().Record(AudioLog::Kind::Sound, clip, engine().time());
}

void FightFramework::StopSounds() {
  engine().audio().Record(AudioLog::Kind::StopAll, {}, engine().time());
}

// ---- players ----

InputSource& FightFramework::GetController(int player) {
  if (player != 1 && player != 2)
    throw std::out_of_range("player must be 1 or 2, got " + std::to_string(player));
  return controllers_[static_cast<std::size_t>(player - 1)];
}

void FightFramework::QueueInput(int player, InputKey key) {
  if (player == 1 || player == 2) GetController(player).Queue(key);
}

bool FightFramework::IsCPU(int player) const {
  if (player != 1 && player != 2) return false;
  return cpu_[static_cast<std::size_t>(player - 1)];
}

void FightFramework::SetCPU(int player, bool cpu) {
  if (player == 1 || player == 2) cpu_[static_cast<std::size_t>(player - 1)] = cpu;
}

std::string FightFramework::GetLocalIP() const {
  return engine().settings().Get<std::string>("framework.localIP", "127.0.0.1");
}

int FightFramework::GetNetworkPort() const {
  return engine().settings().Get<int>("framework.networkPort", 7777);
}

// ---- selection ----

const FighterRecord* FightFramework::Character(int index) const {
  if (index < 0 || index >= static_cast<int>(characters.size())) return nullptr;
  return &characters[static_cast<std::size_t>(index)];
}

int FightFramework::CharacterIndex(const FighterRecord* character) const {
  if (!character) return -1;
  for (std::size_t i = 0; i < characters.size(); ++i)
    if (&characters[i] == character) return static_cast<int>(i);
  for (std::size_t i = 0; i < characters.size(); ++i)
    if (characters[i].name == character->name) return static_cast<int>(i);
  return -1;
}

const FighterRecord* FightFramework::GetPlayerCharacter(int player) const {
  if (player == 1) return GetPlayer1Character();
  if (player == 2) return GetPlayer2Character();
  return nullptr;
}

void FightFramework::SetPlayer(int player, const FighterRecord* character) {
  int index = CharacterIndex(character);
  if (player == 1) p1Character_ = index;
  if (player == 2) p2Character_ = index;
}

const StageRecord* FightFramework::GetStage() const {
  if (stage_ < 0 || stage_ >= static_cast<int>(stages.size())) return nullptr;
  return &stages[static_cast<std::size_t>(stage_)];
}

void FightFramework::SetStage(const StageRecord* stage) {
  stage_ = -1;
  if (!stage) return;
  for (std::size_t i = 0; i < stages.size(); ++i)
    if (&stages[i] == stage || stages[i].name == stage->name) {
      stage_ = static_cast<int>(i);
      return;
    }
}

std::vector<const FighterRecord*> FightFramework::GetSelectableCharacters() const {
  return GetSelectableCharacters(gameMode_);
}

std::vector<const FighterRecord*> FightFramework::GetSelectableCharacters(GameMode mode) const {
  const std::vector<int>& list =
      mode == GameMode::StoryMode ? storyModeCharacters : versusModeCharacters;
  std::vector<const FighterRecord*> selectable;
  if (list.empty()) {
    for (const FighterRecord& fighter : characters) selectable.push_back(&fighter);
  } else {
    for (int index : list)
      if (const FighterRecord* fighter = Character(index)) selectable.push_back(fighter);
  }
  return selectable;
}

int FightFramework::SelectComputerCharacter(int player) {
  if (!IsCPU(player)) return -1;
  const std::vector<const FighterRecord*> selectable = GetSelectableCharacters();
  if (selectable.empty()) return -1;
  const int pick = engine().random().Range(0, static_cast<int>(selectable.size()));
  SetPlayer(player, selectable[static_cast<std::size_t>(pick)]);
  return pick;
}

std::string FightFramework::player1Name() const {
  const FighterRecord* f = GetPlayer1Character();
  return f ? f->name : std::string();
}

std::string FightFramework::player2Name() const {
  const FighterRecord* f = GetPlayer2Character();
  return f ? f->name : std::string();
}

void FightFramework::SetPlayer1Name(std::string name) {
  FighterRecord probe;
  probe.name = std::move(name);
  SetPlayer(1, &probe);
}

void FightFramework::SetPlayer2Name(std::string name) {
  FighterRecord probe;
  probe.name = std::move(name);
  SetPlayer(2, &probe);
}

std::string FightFramework::stageName() const {
  const StageRecord* stage = GetStage();
  return stage ? stage->name : std::string();
}

void FightFramework::SetStageName(std::string name) {
  StageRecord probe;
  probe.name = std::move(name);
  SetStage(&probe);
}

void FightFramework::SetGameModeValue(int mode) {
  if (mode >= 0 && mode <= static_cast<int>(GameMode::NetworkGame))
    gameMode_ = static_cast<GameMode>(mode);
}

// ---- settings ----

void FightFramework::SaveSettings() {
  if (auto* store = engine().services().Get<PrefStore>()) settings_.Save(*store);
}

void FightFramework::SetMusic(bool on) {
  if (settings_.music == on) return;
  settings_.music = on;
  SaveSettings();
  if (on && !lastMusic_.empty())
    engine().audio().Record(AudioLog::Kind::Music, lastMusic_, engine().time());
}

void FightFramework::SetMusicVolume(float volume) {
  settings_.musicVolume = std::clamp(volume, 0.0f, 1.0f);
  SaveSettings();
}

void FightFramework::SetSoundFX(bool on) {
  settings_.soundFX = on;
  SaveSettings();
}

void FightFramework::SetSoundFXVolume(float volume) {
  settings_.soundFXVolume = std::clamp(volume, 0.0f, 1.0f);
  SaveSettings();
}

int FightFramework::GetDifficultyIndex() const {
  for (std::size_t i = 0; i < aiDifficultySettings.size(); ++i)
    if (aiDifficultySettings[i].difficultyLevel == settings_.difficulty) return static_cast<int>(i);
  return -1;
}

void FightFramework::SetAIDifficulty(const DifficultySetting& setting) {
  SetAIDifficulty(setting.difficultyLevel);
}

void FightFramework::SetAIDifficulty(DifficultyLevel level) {
  settings_.difficulty = level;
  SaveSettings();
}

void FightFramework::SetAIEngine(AIEngine aiEngine) {
  settings_.aiEngine = aiEngine;
  SaveSettings();
}

void FightFramework::ToggleAIEngine() {
  SetAIEngine(settings_.aiEngine == AIEngine::RandomAI ? AIEngine::FuzzyAI : AIEngine::RandomAI);
}

void FightFramework::SetDebugMode(bool on) {
  settings_.debugMode = on;
  SaveSettings();
}

void FightFramework::SetInputManager(InputManagerType type) {
  settings_.inputManager = type;
  SaveSettings();
}

RINGSIDE_REGISTER_COMPONENT(FightFramework)

}  // namespace ringside
