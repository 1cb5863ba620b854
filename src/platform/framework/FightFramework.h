#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/framework/BattleSettings.h"
#include "platform/framework/CameraFade.h"
#include "platform/framework/DifficultySetting.h"
#include "platform/framework/FighterRecord.h"
#include "platform/framework/FrameworkSettings.h"
#include "platform/framework/GameMode.h"
#include "platform/framework/InputSource.h"
#include "platform/framework/ScreenRegistry.h"
#include "platform/framework/StageRecord.h"

namespace ringside {

class BattleHudBase;
class FightLoop;
class FrameworkScreen;

// The fighting framework: placed once in the game scene, it shows one screen at a time
// (fresh copies of the registry's templates under `canvas`), opens screens with a fade
// through black, keeps the game mode and the players' selection, runs delayed actions,
// samples the players' input once per fixed step, plays music and sounds, and keeps its
// own settings.
//
// One live instance per engine: `Instance()`. A second one destroys its own object.
//
// Opening a screen (every Start...Screen operation): fade to black over half the fade
// time; then fade back in over the other half, end a running battle, hide the current
// screen, and show the slot's template, or write an error when the slot is empty.
// Without a fade time the registry's default fade duration is used.
class FightFramework : public Component {
 public:
  // Screen-changed listeners get the screen shown before (null when it is already gone)
  // and the template's screen about to be shown.
  using ScreenChangedListener =
      std::function<void(const FrameworkScreen* previous, const FrameworkScreen* next)>;

  // ---- scene fields ----
  ScreenRegistry screens;
  Ref<GameObject> canvas;  // the screens' copies are attached under it
  std::vector<FighterRecord> characters;
  std::vector<StageRecord> stages;
  // Positions in `characters` selectable per mode; empty means every fighter. Training
  // and network games use the versus list.
  std::vector<int> storyModeCharacters;
  std::vector<int> versusModeCharacters;
  // Story mode: battles in one run (0: one per opponent), and its optional screens.
  int storyModeBattles = 0;
  Prefab storyModeOpeningScreen;
  Prefab storyModeConversationScreen;  // before each story battle
  Prefab customControlsScreen;
  BattleSettings battle;
  std::vector<DifficultySetting> aiDifficultySettings;  // the constructor lists all six
  bool networkAddonInstalled = false;  // the settings' "framework.networkAddon" wins
  bool alternativeInputAddonInstalled = false;

  FightFramework();
  ~FightFramework() override;
  static void Bind(TypeBuilder<FightFramework>& b);
  // The live framework of this engine, or null.
  static FightFramework* Instance();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // ---- screens ----
  FrameworkScreen* GetCurrentScreen() const { return currentScreen_.Get(); }
  // Shows a copy of the template now (no fade): listeners, copy under the canvas, current
  // screen, on-show. Null (and an error line) when the template has no screen component.
  FrameworkScreen* ShowScreen(const Prefab& screen);
  // On-hide, then the copy is destroyed. Hiding the current screen leaves none current.
  void HideScreen(FrameworkScreen* screen);
  int AddScreenChangedListener(ScreenChangedListener listener);
  void RemoveScreenChangedListener(int id);
  const CameraFade& cameraFade() const { return fade_; }

  // ---- opening operations ----
  void StartIntroScreen();
  void StartIntroScreen(float fadeTime);
  void StartMainMenuScreen();
  void StartMainMenuScreen(float fadeTime);
  void StartOptionsScreen();
  void StartOptionsScreen(float fadeTime);
  void StartCreditsScreen();
  void StartCreditsScreen(float fadeTime);
  void StartCharacterSelectionScreen();
  void StartCharacterSelectionScreen(float fadeTime);
  // Logs "Here in StartlevelSelection" first.
  void StartLevelSelectionScreen();
  void StartLevelSelectionScreen(float fadeTime);
  void StartStageSelectionScreen();
  void StartStageSelectionScreen(float fadeTime);
  void StartLoadingBattleScreen();
  void StartLoadingBattleScreen(float fadeTime);
  void StartVersusModeScreen();
  void StartVersusModeAfterBattleScreen();
  void StartStoryModeContinueScreen();
  void StartStoryModeGameOverScreen();
  void StartStoryModeCongratulationsScreen();
  void StartNetworkGameScreen();
  void StartHostGameScreen();
  void StartJoinGameScreen();
  void StartConnectionLostScreen();
  void StartCustomControlsScreen();
  // Where the selection screens go back to: the versus-mode screen (versus mode with one
  // in the registry), the network-game screen (network mode), else the main menu.
  void StartScreenBeforeSelection();

  // ---- game modes (the main menu's operations) ----
  // Player 1 human, player 2 computer, story mode, fighter selection.
  void StartStoryMode();
  // The versus-mode screen when the registry has one, else player against player.
  void StartVersusMode();
  void StartPlayerVersusPlayer();
  void StartPlayerVersusCpu();
  void StartCpuVersusCpu();
  void StartTrainingMode();
  void Quit();

  // ---- story mode ----
  // Picks the run's opponents and stages, shows the opening screen when there is one,
  // then the first story battle.
  void StartStoryModeOpening();
  // The current story battle: opponent and stage, conversation screen if any, loading.
  void StartStoryModeBattle();
  // A story battle was won: the next one, or the congratulations screen after the last.
  void WonStoryModeBattle();
  // The opening or conversation screen is done: on to the next story step.
  void ContinueStoryMode();
  int StoryModeBattleIndex() const { return storyIndex_; }
  int StoryModeBattleCount() const { return static_cast<int>(storyOpponents_.size()); }

  // ---- battle ----
  // The opening pattern for the battle HUD; at black a fight between the two selected
  // fighters on the selected stage (the first stage when none is) begins, with the HUD's
  // copy receiving its events. Without two fighters it logs an error and changes nothing.
  void StartBattle();
  void StartBattle(float fadeTime);
  // Ends a running battle (no events); nothing when none runs.
  virtual void EndGame();
  // Stops or restarts the fight's clock and tells the HUD; nothing without a battle.
  void PauseGame(bool pause);
  bool IsPaused() const { return paused_; }
  bool IsBattleRunning() const;
  // The battle in progress (also once it has ended, until the HUD goes), else null.
  FightLoop* GetFightLoop() { return fight_.get(); }
  const FightLoop* GetFightLoop() const { return fight_.get(); }
  BattleHudBase* GetBattleHud() const { return hud_.Get(); }

  // ---- delayed actions ----
  // Once, after floor(seconds x fixed steps per second) fixed steps. The owner (this
  // framework when null) cancels the action by going away.
  void DelaySynchronizedAction(std::function<void()> action, double seconds,
                               const Component* owner = nullptr);
  // Once, after that much game time, on this device only.
  void DelayLocalAction(std::function<void()> action, double seconds,
                        const Component* owner = nullptr);
  static std::int64_t SynchronizedDelaySteps(double seconds, int fixedStepsPerSecond);

  // ---- sound ----
  void PlayMusic(const std::string& clip);
  void StopMusic();
  void PlaySound(const std::string& clip);
  void PlaySound(const std::string& clip, float volume);
  void StopSounds();

  // ---- mode, players, input ----
  GameMode GetCurrentGameMode() const { return gameMode_; }
  void SetGameMode(GameMode mode) { gameMode_ = mode; }
  int GetLocalPlayer() const { return localPlayer_; }
  InputSource& GetPlayer1Controller() { return controllers_[0]; }
  InputSource& GetPlayer2Controller() { return controllers_[1]; }
  // Player 1 or 2; any other number is std::out_of_range.
  InputSource& GetController(int player);
  // The press counts during the next fixed step (player 1 or 2; others are ignored).
  void QueueInput(int player, InputKey key);
  bool IsCPU(int player) const;
  void SetCPU(int player, bool cpu);
  bool IsNetworkAddonInstalled() const { return networkAddonInstalled; }
  // Empty when the registry has no versus-mode screen.
  const Prefab& GetVersusModeScreen() const { return screens.versusModeScreen; }
  std::string GetLocalIP() const;
  int GetNetworkPort() const;

  // ---- selection ----
  const FighterRecord* GetPlayer1Character() const { return Character(p1Character_); }
  const FighterRecord* GetPlayer2Character() const { return Character(p2Character_); }
  // Player 1 or 2, else null.
  const FighterRecord* GetPlayerCharacter(int player) const;
  // A record of `characters` (or one with the same name); null clears the choice.
  void SetPlayer1(const FighterRecord* character) { SetPlayer(1, character); }
  void SetPlayer2(const FighterRecord* character) { SetPlayer(2, character); }
  void SetPlayer(int player, const FighterRecord* character);
  const StageRecord* GetStage() const;
  void SetStage(const StageRecord* stage);
  // The fighters selectable in the current mode (or in `mode`), in display order.
  std::vector<const FighterRecord*> GetSelectableCharacters() const;
  std::vector<const FighterRecord*> GetSelectableCharacters(GameMode mode) const;
  // The computer's own pick for a computer-controlled player (1 or 2): a fighter drawn
  // uniformly with the engine's seeded random from those selectable in the current mode
  // (the other player's fighter included), so a seed replays the same pick. Sets that
  // player's fighter and gives its position in the selectable list; -1 (nothing set) for a
  // human player or when no fighter is selectable.
  int SelectComputerCharacter(int player);

  // Scene and script access by name ("" for none; an unknown name clears the choice).
  std::string player1Name() const;
  void SetPlayer1Name(std::string name);
  std::string player2Name() const;
  void SetPlayer2Name(std::string name);
  std::string stageName() const;
  void SetStageName(std::string name);
  int gameModeValue() const { return static_cast<int>(gameMode_); }
  void SetGameModeValue(int mode);

  // ---- settings (kept under the framework's own preference keys) ----
  const FrameworkSettings& settings() const { return settings_; }
  bool GetMusic() const { return settings_.music; }
  void SetMusic(bool on);
  float GetMusicVolume() const { return settings_.musicVolume; }
  void SetMusicVolume(float volume);
  bool GetSoundFX() const { return settings_.soundFX; }
  void SetSoundFX(bool on);
  float GetSoundFXVolume() const { return settings_.soundFXVolume; }
  void SetSoundFXVolume(float volume);
  const std::vector<DifficultySetting>& GetDifficultySettings() const {
    return aiDifficultySettings;
  }
  DifficultyLevel GetDifficulty() const { return settings_.difficulty; }
  // Position of the selected difficulty in the list, -1 when it is not in it.
  int GetDifficultyIndex() const;
  void SetAIDifficulty(const DifficultySetting& setting);
  void SetAIDifficulty(DifficultyLevel level);
  AIEngine GetAIEngine() const { return settings_.aiEngine; }
  void SetAIEngine(AIEngine engine);
  void ToggleAIEngine();
  bool GetDebugMode() const { return settings_.debugMode; }
  void SetDebugMode(bool on);
  InputManagerType GetInputManager() const { return settings_.inputManager; }
  void SetInputManager(InputManagerType type);
  bool IsAlternativeInputAddonInstalled() const { return alternativeInputAddonInstalled; }

 protected:
  // The opening pattern for one registry slot (read when the fade reaches black).
  void OpenScreen(Prefab ScreenRegistry::*slot, double fadeTime, std::string notFoundError);
  void OpenPrefab(const Prefab* prefab, double fadeTime, std::string notFoundError);
  void SaveSettings();
  const FighterRecord* Character(int index) const;
  void BeginBattle();
  int CharacterIndex(const FighterRecord* character) const;

 private:
  static Ref<FightFramework>& instance();

  FrameworkSettings settings_;
  CameraFade fade_;
  Ref<FrameworkScreen> currentScreen_;
  std::vector<std::pair<int, ScreenChangedListener>> screenListeners_;
  int nextListenerId_ = 1;

  GameMode gameMode_ = GameMode::None;
  int localPlayer_ = 1;
  std::array<bool, 2> cpu_{false, true};
  std::array<InputSource, 2> controllers_{};
  int p1Character_ = -1;
  int p2Character_ = -1;
  int stage_ = -1;

  std::vector<int> storyOpponents_;
  std::vector<int> storyStages_;
  int storyIndex_ = 0;
  enum class StoryStep { None, Opening, Conversation };
  StoryStep storyStep_ = StoryStep::None;

  class BattleRelay;
  std::unique_ptr<BattleRelay> relay_;
  std::unique_ptr<FightLoop> fight_;
  std::unique_ptr<FightLoop> endedFight_;  // kept while the old HUD may still read it
  Ref<BattleHudBase> hud_;
  bool paused_ = false;
  std::string lastMusic_;
};

}  // namespace ringside
