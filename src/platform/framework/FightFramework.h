#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/framework/BattleSession.h"
#include "platform/framework/BattleSettings.h"
#include "platform/framework/CameraFade.h"
#include "platform/framework/DelayedActions.h"
#include "platform/framework/DifficultySetting.h"
#include "platform/framework/FightSounds.h"
#include "platform/framework/FighterRecord.h"
#include "platform/framework/FighterSelection.h"
#include "platform/framework/FrameworkPreferences.h"
#include "platform/framework/FrameworkSettings.h"
#include "platform/framework/FrameworkSound.h"
#include "platform/framework/GameMode.h"
#include "platform/framework/InputSource.h"
#include "platform/framework/Players.h"
#include "platform/framework/ScreenNavigator.h"
#include "platform/framework/ScreenRegistry.h"
#include "platform/framework/StageRecord.h"
#include "platform/framework/StoryRun.h"
#include "platform/framework/net/NetPlay.h"
#include "platform/framework/net/ReplayDeck.h"

namespace ringside {

class BattleHudBase;
class FightLoop;
class FrameworkScreen;

// The fighting framework: placed once in the game scene, it is the one face that the game
// and the scene files call. Each concern is a class of its own that the framework owns:
// ScreenNavigator (one screen at a time, opened with a fade through black), StoryRun,
// BattleSession, DelayedActions, FrameworkSound, Players (modes, who the computer drives,
// input), FighterSelection and FrameworkPreferences (its own settings). The operations
// below hand each call to its concern; the few that join two concerns (the main menu's
// modes, the start of a battle, the computer's pick) say so.
//
// One live instance per engine: `Instance()`. A second one destroys its own object.
//
// Opening a screen (every Start...Screen operation): fade to black over half the fade
// time; then fade back in over the other half, end a running battle, hide the current
// screen, and show the slot's template, or write an error when the slot is empty.
// Without a fade time the registry's default fade duration is used.
class FightFramework : public Component {
 public:
  using ScreenChangedListener = ScreenNavigator::ScreenChangedListener;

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
  FightSounds fightSounds;
  std::vector<DifficultySetting> aiDifficultySettings;  // the constructor lists all six
  bool networkAddonInstalled = false;  // the settings' "framework.networkAddon" wins
  bool alternativeInputAddonInstalled = false;

  FightFramework();
  ~FightFramework() override;
  FightFramework(const FightFramework&) = delete;
  FightFramework& operator=(const FightFramework&) = delete;
  static void Bind(TypeBuilder<FightFramework>& b);
  // The live framework of this engine, or null.
  static FightFramework* Instance();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // ---- screens (ScreenNavigator) ----
  FrameworkScreen* GetCurrentScreen() const { return navigator_.current(); }
  FrameworkScreen* ShowScreen(const Prefab& screen) { return navigator_.Show(screen); }
  void HideScreen(FrameworkScreen* screen) { navigator_.Hide(screen); }
  int AddScreenChangedListener(ScreenChangedListener listener) {
    return navigator_.AddListener(std::move(listener));
  }
  void RemoveScreenChangedListener(int id) { navigator_.RemoveListener(id); }
  const CameraFade& cameraFade() const { return navigator_.fade(); }

  // ---- opening operations ----
  void StartIntroScreen() { StartIntroScreen(screens.defaultFadeDuration); }
  void StartIntroScreen(float fadeTime);
  void StartMainMenuScreen() { StartMainMenuScreen(screens.defaultFadeDuration); }
  void StartMainMenuScreen(float fadeTime);
  void StartOptionsScreen() { StartOptionsScreen(screens.defaultFadeDuration); }
  void StartOptionsScreen(float fadeTime);
  void StartCreditsScreen() { StartCreditsScreen(screens.defaultFadeDuration); }
  void StartCreditsScreen(float fadeTime);
  void StartCharacterSelectionScreen() {
    StartCharacterSelectionScreen(screens.defaultFadeDuration);
  }
  void StartCharacterSelectionScreen(float fadeTime);
  // Logs "Here in StartlevelSelection" first.
  void StartLevelSelectionScreen() { StartLevelSelectionScreen(screens.defaultFadeDuration); }
  void StartLevelSelectionScreen(float fadeTime);
  void StartStageSelectionScreen() { StartStageSelectionScreen(screens.defaultFadeDuration); }
  void StartStageSelectionScreen(float fadeTime);
  void StartLoadingBattleScreen() { StartLoadingBattleScreen(screens.defaultFadeDuration); }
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

  // ---- game modes (the main menu's operations: who plays, then the fighter selection) ----
  // Player 1 human, player 2 computer, story mode, fighter selection.
  void StartStoryMode();
  // The versus-mode screen when the registry has one, else player against player.
  void StartVersusMode();
  void StartPlayerVersusPlayer();
  void StartPlayerVersusCpu();
  void StartCpuVersusCpu();
  void StartTrainingMode();
  void Quit();

  // ---- story mode (StoryRun) ----
  // Picks the run's opponents and stages, shows the opening screen when there is one,
  // then the first story battle.
  void StartStoryModeOpening() { story_.Open(); }
  // The stage of every battle of the story runs opened from now on (a position in
  // `stages`); -1 draws each battle's stage.
  void SetStoryModeStage(int stageIndex) { story_.ChooseStage(stageIndex); }
  // The current story battle: opponent and stage, conversation screen if any, loading.
  void StartStoryModeBattle() { story_.StartBattle(); }
  // A story battle was won: the next one, or the congratulations screen after the last.
  void WonStoryModeBattle() { story_.Won(); }
  // The opening or conversation screen is done: on to the next story step.
  void ContinueStoryMode() { story_.Continue(); }
  int StoryModeBattleIndex() const { return story_.index(); }
  int StoryModeBattleCount() const { return story_.count(); }

  // ---- battle (BattleSession) ----
  // The opening pattern for the battle HUD; at black a fight between the two selected
  // fighters on the selected stage (the first stage when none is) begins, with the HUD's
  // copy receiving its events. Without two fighters it logs an error and changes nothing.
  void StartBattle() { StartBattle(screens.defaultFadeDuration); }
  void StartBattle(float fadeTime);
  // Ends a running battle (no events); nothing when none runs.
  virtual void EndGame();
  // Stops or restarts the fight's clock and tells the HUD; nothing without a battle.
  // A network battle goes on under the pause screen: the other player is still fighting.
  void PauseGame(bool pause) {
    battle_.Pause(pause, GetCurrentGameMode() != GameMode::NetworkGame);
  }
  bool IsPaused() const { return battle_.IsPaused(); }
  bool IsBattleRunning() const { return battle_.IsRunning(); }
  // The battle in progress (also once it has ended, until the HUD goes), else null. In a
  // network battle the fight that is drawn: the prediction ahead of the confirmed one.
  FightLoop* GetFightLoop() { return net_.head() ? net_.head() : battle_.fight(); }
  const FightLoop* GetFightLoop() const { return net_.head() ? net_.head() : battle_.fight(); }
  // The battle as both players' inputs have confirmed it: the one whose events count.
  FightLoop* GetConfirmedFightLoop() { return battle_.fight(); }
  const FightLoop* GetConfirmedFightLoop() const { return battle_.fight(); }
  BattleHudBase* GetBattleHud() const { return battle_.hud(); }
  // ---- the training room (its dummy is player 2 of a training battle) ----
  // The dummy by name: "stand", "crouch", "block", "computer", "replay"; another name only
  // writes a warning.
  void SetTrainingDummy(std::string mode);
  std::string GetTrainingDummy() const;
  // The next mode, in the order above: what the training room's key does.
  void NextTrainingDummy();
  // Records player 1's inputs for the dummy to replay; a second call stops the recording.
  void ToggleTrainingRecording();
  const TrainingDummy& trainingDummy() const { return battle_.dummy(); }
  bool IsTrainingBattle() const { return battle_.IsTraining(); }
  // The fighters' hit and hurt boxes drawn over them.
  void SetHitBoxesShown(bool shown) { hitBoxesShown_ = shown; }
  bool AreHitBoxesShown() const { return hitBoxesShown_; }
  void ToggleHitBoxes() { hitBoxesShown_ = !hitBoxesShown_; }

  // A hash of what in the content changes how fights play (the fighters, their moves, the
  // battle settings): two games play one fight only when theirs are equal.
  std::uint64_t FightContentHash() const;
  // The player (1 or 2) who won the last battle that ended, 0 before any or once a new
  // one has begun.
  int GetLastBattleWinner() const { return battle_.lastWinner(); }

  // ---- delayed actions (DelayedActions) ----
  // Once, after floor(seconds x fixed steps per second) fixed steps. The owner (this
  // framework when null) cancels the action by going away.
  void DelaySynchronizedAction(std::function<void()> action, double seconds,
                               const Component* owner = nullptr) {
    delayed_.Synchronized(std::move(action), seconds, owner);
  }
  // Once, after that much game time, on this device only.
  void DelayLocalAction(std::function<void()> action, double seconds,
                        const Component* owner = nullptr) {
    delayed_.Local(std::move(action), seconds, owner);
  }
  static std::int64_t SynchronizedDelaySteps(double seconds, int fixedStepsPerSecond) {
    return DelayedActions::SynchronizedDelaySteps(seconds, fixedStepsPerSecond);
  }

  // ---- sound (FrameworkSound) ----
  void PlayMusic(const std::string& clip) { sound_.PlayMusic(clip); }
  void StopMusic() { sound_.StopMusic(); }
  void PlaySound(const std::string& clip) { sound_.PlaySound(clip, 1.0f); }
  void PlaySound(const std::string& clip, float volume) { sound_.PlaySound(clip, volume); }
  void StopSounds() { sound_.StopSounds(); }

  // ---- mode, players, input (Players) ----
  GameMode GetCurrentGameMode() const { return players_.mode(); }
  void SetGameMode(GameMode mode) { players_.SetMode(mode); }
  int GetLocalPlayer() const { return players_.local(); }
  InputSource& GetPlayer1Controller() { return players_.Controller(1); }
  InputSource& GetPlayer2Controller() { return players_.Controller(2); }
  // Player 1 or 2; any other number is std::out_of_range.
  InputSource& GetController(int player) { return players_.Controller(player); }
  // The press counts during the next fixed step (player 1 or 2; others are ignored).
  void QueueInput(int player, InputKey key) { players_.QueueInput(player, key); }
  // The key held by that player through the next `steps` fixed steps.
  void HoldInput(int player, InputKey key, int steps) { players_.HoldInput(player, key, steps); }
  bool IsCPU(int player) const { return players_.IsCPU(player); }
  void SetCPU(int player, bool cpu) { players_.SetCPU(player, cpu); }
  bool IsNetworkAddonInstalled() const { return networkAddonInstalled; }
  // What a player's presses this fixed step ask of the fight (player 1 or 2).
  FightInput GetFightInput(int player) const { return players_.FightInputOf(player); }
  // Empty when the registry has no versus-mode screen.
  const Prefab& GetVersusModeScreen() const { return screens.versusModeScreen; }
  std::string GetLocalIP() const { return players_.LocalIP(); }
  int GetNetworkPort() const { return players_.NetworkPort(); }

  // ---- network game (NetPlay) ----
  NetPlay& GetNetPlay() { return net_; }
  const NetPlay& GetNetPlay() const { return net_; }
  // Network mode with both players human, this device playing `localPlayer`.
  void SetUpNetworkPlayers(int localPlayer);
  // Connected to another machine as its guest: the host decides the selection's end and
  // the stage.
  bool IsNetworkGuest() const { return net_.IsGuest(); }
  void HostNetworkGame() { net_.Host(); }
  void JoinNetworkGame(const std::string& address) { net_.Join(address); }
  const std::string& GetNetworkStatus() const { return net_.status(); }
  const std::string& GetConnectionLostReason() const { return net_.lostReason(); }

  // ---- replays (ReplayDeck) ----
  // Plays the replay in that file: its fighters on its stage, its inputs in place of the
  // players', then the versus after-battle screen; a file that cannot be read, or one
  // recorded with other content, is refused with an error line and the main menu.
  void StartReplay(const std::string& path);
  bool IsReplaying() const { return replays_.playing() != nullptr; }
  const ReplayDeck& GetReplays() const { return replays_; }

  // ---- selection (FighterSelection) ----
  const FighterRecord* GetPlayer1Character() const { return selection_.Player(1); }
  const FighterRecord* GetPlayer2Character() const { return selection_.Player(2); }
  // Player 1 or 2, else null.
  const FighterRecord* GetPlayerCharacter(int player) const { return selection_.Player(player); }
  // A record of `characters` (or one with the same name); null clears the choice.
  void SetPlayer1(const FighterRecord* character) { SetPlayer(1, character); }
  void SetPlayer2(const FighterRecord* character) { SetPlayer(2, character); }
  void SetPlayer(int player, const FighterRecord* character) {
    selection_.SetPlayer(player, character);
  }
  const StageRecord* GetStage() const { return selection_.Stage(); }
  // Position of the selected stage in `stages`, -1 for none.
  int GetStageIndex() const { return selection_.StageIndex(); }
  void SetStage(const StageRecord* stage) { selection_.SetStage(stage); }
  // A position in `stages`.
  void SetStageIndex(int index) { selection_.SetStageIndex(index); }
  // The fighters selectable in the current mode (or in `mode`), in display order.
  std::vector<const FighterRecord*> GetSelectableCharacters() const {
    return selection_.Selectable(players_.mode());
  }
  std::vector<const FighterRecord*> GetSelectableCharacters(GameMode mode) const {
    return selection_.Selectable(mode);
  }
  // The computer's own pick for a computer-controlled player (1 or 2): a fighter drawn
  // uniformly with the engine's seeded random from those selectable in the current mode
  // (the other player's fighter included), so a seed replays the same pick. Sets that
  // player's fighter and gives its position in the selectable list; -1 (nothing set) for a
  // human player or when no fighter is selectable.
  int SelectComputerCharacter(int player);

  // Scene and script access by name ("" for none; an unknown name clears the choice).
  std::string player1Name() const { return selection_.PlayerName(1); }
  void SetPlayer1Name(std::string name) { selection_.SetPlayerName(1, std::move(name)); }
  std::string player2Name() const { return selection_.PlayerName(2); }
  void SetPlayer2Name(std::string name) { selection_.SetPlayerName(2, std::move(name)); }
  std::string stageName() const { return selection_.StageName(); }
  void SetStageName(std::string name) { selection_.SetStageName(std::move(name)); }
  int gameModeValue() const { return static_cast<int>(players_.mode()); }
  void SetGameModeValue(int mode) { players_.SetModeValue(mode); }

  // ---- settings (FrameworkPreferences; kept under the framework's own keys) ----
  const FrameworkSettings& settings() const { return preferences_.settings(); }
  bool GetMusic() const { return settings().music; }
  // The music and sound settings are heard at once. Switching music back on plays the music
  // last asked for again.
  void SetMusic(bool on);
  float GetMusicVolume() const { return settings().musicVolume; }
  void SetMusicVolume(float volume);
  bool GetSoundFX() const { return settings().soundFX; }
  void SetSoundFX(bool on);
  float GetSoundFXVolume() const { return settings().soundFXVolume; }
  void SetSoundFXVolume(float volume);
  const std::vector<DifficultySetting>& GetDifficultySettings() const {
    return aiDifficultySettings;
  }
  DifficultyLevel GetDifficulty() const { return settings().difficulty; }
  // Position of the selected difficulty in the list, -1 when it is not in it.
  int GetDifficultyIndex() const { return preferences_.GetDifficultyIndex(); }
  void SetAIDifficulty(const DifficultySetting& setting) {
    SetAIDifficulty(setting.difficultyLevel);
  }
  void SetAIDifficulty(DifficultyLevel level) { preferences_.SetAIDifficulty(level); }
  AIEngine GetAIEngine() const { return settings().aiEngine; }
  void SetAIEngine(AIEngine engine) { preferences_.SetAIEngine(engine); }
  void ToggleAIEngine() { preferences_.ToggleAIEngine(); }
  bool GetDebugMode() const { return settings().debugMode; }
  void SetDebugMode(bool on) { preferences_.SetDebugMode(on); }
  InputManagerType GetInputManager() const { return settings().inputManager; }
  void SetInputManager(InputManagerType type) { preferences_.SetInputManager(type); }
  bool IsAlternativeInputAddonInstalled() const { return alternativeInputAddonInstalled; }

 protected:
  // At black: a fight between the two selected fighters under the battle HUD's copy.
  void BeginBattle();

 private:
  static Ref<FightFramework>& instance();

  // The concerns, in the order they are built (later ones use earlier ones).
  FrameworkPreferences preferences_;
  FrameworkSound sound_;
  DelayedActions delayed_;
  Players players_;
  FighterSelection selection_;
  ScreenNavigator navigator_;
  BattleSession battle_;
  StoryRun story_;
  bool hitBoxesShown_ = false;
  NetPlay net_;
  ReplayDeck replays_;
};

}  // namespace ringside
