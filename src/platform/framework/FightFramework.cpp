/*
 * Holds the game's central component, which joins screens, players, selection, sound, replays,
 * network play and the battle. Start opens the first screen, the opening operations hand screen
 * changes to the navigator, and the mode operations set up the players before the fighter
 * selection opens. StartBattle waits for black and then calls BeginBattle, which chooses seed,
 * difficulty and computer flags from the network game, a replay or the settings. From then on
 * FixedUpdate drives the fight one fixed step at a time, except in a network game, whose session
 * steps it.
 */
#include "platform/framework/FightFramework.h"

#include <utility>

#include "platform/engine/EngineAll.h"
#include "platform/engine/StaticState.h"
#include "platform/framework/BattleHudBase.h"
#include "platform/framework/FrameworkScreen.h"
#include "platform/framework/fight/FightLoop.h"
#include "platform/framework/net/NetPlatform.h"

namespace ringside {

// One live framework per thread. Awake fills this reference and OnDestroy clears it, so Instance()
// gives null before the first Awake and after the live one is destroyed.
Ref<FightFramework>& FightFramework::instance() {
  thread_local Ref<FightFramework> live;
  return live;
}

FightFramework* FightFramework::Instance() { return instance().Get(); }

FightFramework::~FightFramework() = default;

// The parts are wired together here, and members are constructed in the order of their declaration
// in the class, not in the order of this list. sound_ calls preferences_.settings(), so
// preferences_ has to be declared before it. The navigator gets EndGame as a callback and can end
// a battle without knowing the battle session.
FightFramework::FightFramework()
    : preferences_(*this, aiDifficultySettings),
      sound_(*this, preferences_.settings()),
      delayed_(*this),
      players_(*this),
      selection_(characters, stages, storyModeCharacters, versusModeCharacters),
      navigator_(*this, canvas, screens, [this] { EndGame(); }),
      battle_(*this, sound_, fightSounds),
      story_(*this, selection_, players_, navigator_,
             {storyModeBattles, storyModeOpeningScreen, storyModeConversationScreen}),
      net_(*this) {
  // One entry for each level from VeryEasy (0) to Impossible (5), in order, so that an entry's
  // index equals its level number. A level added after Impossible would need a new end for this
  // loop.
  for (int level = 0; level <= static_cast<int>(DifficultyLevel::Impossible); ++level)
    aiDifficultySettings.push_back({static_cast<DifficultyLevel>(level)});
}

// Op and FadeOp select between the two overloads of an opening operation, since the name of an
// overloaded method alone does not say which one is meant.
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
      .Field("fightSounds", &FightFramework::fightSounds)
      .Field("aiDifficultySettings", &FightFramework::aiDifficultySettings)
      .Field("networkAddonInstalled", &FightFramework::networkAddonInstalled)
      .Field("alternativeInputAddonInstalled", &FightFramework::alternativeInputAddonInstalled);

  // Fighters, stage and mode are bound through accessor pairs and not as plain fields, so a value
  // set from outside passes through the setter.
  b.Property("player1", &FightFramework::player1Name, &FightFramework::SetPlayer1Name)
      .Property("player2", &FightFramework::player2Name, &FightFramework::SetPlayer2Name)
      .Property("stage", &FightFramework::stageName, &FightFramework::SetStageName)
      .Property("gameMode", &FightFramework::gameModeValue, &FightFramework::SetGameModeValue);

  // Operations registered twice under one name have a version without arguments and one that takes
  // the fade time in seconds.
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

  // StartBattle is the one overloaded method in this group and needs the casts; the others are
  // bound by their plain address.
  b.Operation("StartStoryMode", &FightFramework::StartStoryMode)
      .Operation("StartVersusMode", &FightFramework::StartVersusMode)
      .Operation("StartPlayerVersusPlayer", &FightFramework::StartPlayerVersusPlayer)
      .Operation("StartPlayerVersusCpu", &FightFramework::StartPlayerVersusCpu)
      .Operation("StartCpuVersusCpu", &FightFramework::StartCpuVersusCpu)
      .Operation("StartTrainingMode", &FightFramework::StartTrainingMode)
      .Operation("SetTrainingDummy", &FightFramework::SetTrainingDummy)
      .Operation("GetTrainingDummy", &FightFramework::GetTrainingDummy)
      .Operation("NextTrainingDummy", &FightFramework::NextTrainingDummy)
      .Operation("ToggleTrainingRecording", &FightFramework::ToggleTrainingRecording)
      .Operation("SetHitBoxesShown", &FightFramework::SetHitBoxesShown)
      .Operation("AreHitBoxesShown", &FightFramework::AreHitBoxesShown)
      .Operation("ToggleHitBoxes", &FightFramework::ToggleHitBoxes)
      .Operation("Quit", &FightFramework::Quit)
      .Operation("StartStoryModeOpening", &FightFramework::StartStoryModeOpening)
      .Operation("SetStoryModeStage", &FightFramework::SetStoryModeStage)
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
  // A second framework, for instance from loading the game scene again, destroys its own object
  // and returns before it touches the live reference or the settings. The first one stays in
  // charge.
  if (FightFramework* live = Instance(); live && live != this) {
    engine().Destroy(&gameObject());
    return;
  }
  instance() = this;
  // The field's own value is the default, so the scene decides when the setting is absent.
  networkAddonInstalled =
      engine().settings().Get<bool>("framework.networkAddon", networkAddonInstalled);
  // A maker (or a test) may play shorter battles without touching the scene.
  if (const int rounds = engine().settings().Get<int>("framework.battleRounds", 0); rounds > 0)
    battle.rounds = rounds;
  // As with the rounds, only a value above 0 replaces the scene's; an absent setting reads as 0
  // and changes nothing.
  if (const double seconds = engine().settings().Get<double>("framework.battleRoundTime", 0);
      seconds > 0)
    battle.roundTime = static_cast<float>(seconds);
  // The sound part was built on these preferences, so they are loaded before the levels are
  // applied.
  preferences_.Load();
  sound_.ApplyLevels();
}

namespace {
// Whether this application has opened the intro yet (the game scene comes back after the
// showroom without starting the application again).
bool& IntroOpened() {
  // Kept outside the component, because the flag must outlast a framework that is destroyed with
  // its scene.
  thread_local bool opened = false;
  return opened;
}
// The variable exists only for its initializer, which registers the reset. Without it, an
// application started again in the same process would skip its intro.
[[maybe_unused]] const bool resetIntroOpened =
    StaticState::OnApplicationStart([] { IntroOpened() = false; });
}  // namespace

// The cases are tried in order: replay, network start, intro, main menu. The first three share one
// flag, so together they happen at most once per application start, and later loads of the scene
// reach the main menu.
void FightFramework::Start() {
  // Started to play a replay: its battle at once.
  if (const std::string replay = engine().settings().Get<std::string>("framework.replay", "");
      !replay.empty() && !IntroOpened()) {
    // Set before the replay is tried, so that one that fails to load is not tried again at the
    // next load of the scene.
    IntroOpened() = true;
    StartReplay(replay);
    return;
  }
  // Started to host or join a network game: straight to that screen.
  const std::string network = engine().settings().Get<std::string>("framework.networkStart", "");
  // Any other value of the setting, or a missing network add-on, falls through to the normal start
  // below.
  if ((network == "host" || network == "join") && networkAddonInstalled && !IntroOpened()) {
    IntroOpened() = true;
    // Handed over before the screen opens, so that the address is already there when the screen
    // comes up.
    net_.SetStartAddress(engine().settings().Get<std::string>("framework.joinAddress", ""));
    if (network == "host")
      navigator_.OpenSlot(&ScreenRegistry::hostGameScreen, 0, "Host Game");
    else
      navigator_.OpenSlot(&ScreenRegistry::joinGameScreen, 0, "Join Game");
    return;
  }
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
  // Latched once at the top of the step, before the screen and the fight ask for input.
  players_.Latch();
  // A screen fading out to the next one reads no more input.
  if (FrameworkScreen* screen = GetCurrentScreen(); screen && !navigator_.CurrentIsLeaving())
    screen->DoFixedUpdate();
  // The network game, hosted, joined or played. A network battle moves with its session,
  // which steps the fight itself; one whose connection is gone stands still until its
  // screen goes.
  net_.FixedUpdate();
  if (GetCurrentGameMode() == GameMode::NetworkGame) return;
  if (!battle_.IsRunning() || battle_.IsPaused()) return;
  // During a replay both inputs pass through Next first, so that the recorded ones take the place
  // of the players' in this step.
  FightInput p1 = players_.FightInputOf(1), p2 = players_.FightInputOf(2);
  if (IsReplaying()) replays_.Next(p1, p2);
  // Added before the step that uses them, so that a recording also holds the inputs of the step
  // that ends the battle.
  replays_.Add(p1, p2);
  battle_.FixedStep(p1, p2);
  // Past this line the battle ended in this very step, since the check above returns on all later
  // ones. The replay is therefore closed once per battle.
  if (battle_.IsRunning()) return;
  if (const FightLoop* fight = battle_.fight()) {
    replays_.Ended(engine(), *fight);
    const auto* net = engine().services().Get<NetPlatform>();
    replays_.Finish(engine(), *fight, net ? net->dataDir : std::string());
  }
}

void FightFramework::OnDestroy() {
  net_.Close();
  // A duplicate that Awake has destroyed also comes through here and must leave the live
  // framework's reference alone.
  if (Instance() == this) instance().Reset();
}

// ---- opening operations ----

void FightFramework::StartIntroScreen(float fadeTime) {
  // The openers name their registry slot by a pointer to member and add a readable name for it.
  // Those with a fadeTime parameter use the caller's fade, the others screens.defaultFadeDuration.
  // A fade of 0 still reaches black only at the next frame, not within the call.
  navigator_.OpenSlot(&ScreenRegistry::introScreen, fadeTime, "Intro");
}

void FightFramework::StartMainMenuScreen(float fadeTime) {
  // The connection closes as soon as the menu is asked for, not when the fade reaches black, so no
  // network game goes on behind the main menu.
  net_.Close();
  navigator_.OpenSlot(&ScreenRegistry::mainMenuScreen, fadeTime, "Main Menu");
}

void FightFramework::StartOptionsScreen(float fadeTime) {
  navigator_.OpenSlot(&ScreenRegistry::optionsScreen, fadeTime, "Options");
}

void FightFramework::StartCreditsScreen(float fadeTime) {
  navigator_.OpenSlot(&ScreenRegistry::creditsScreen, fadeTime, "Credits");
}

void FightFramework::StartCharacterSelectionScreen(float fadeTime) {
  navigator_.OpenSlot(&ScreenRegistry::characterSelectionScreen, fadeTime, "Character Selection");
}

void FightFramework::StartLevelSelectionScreen(float fadeTime) {
  engine().log().Info("Here in StartlevelSelection");
  navigator_.OpenSlot(&ScreenRegistry::levelSelectionScreen, fadeTime, "Level Selection");
}

void FightFramework::StartStageSelectionScreen(float fadeTime) {
  navigator_.OpenSlot(&ScreenRegistry::stageSelectionScreen, fadeTime, "Stage Selection");
}

void FightFramework::StartLoadingBattleScreen(float fadeTime) {
  navigator_.OpenSlot(&ScreenRegistry::loadingBattleScreen, fadeTime, "Loading Battle");
}

void FightFramework::StartVersusModeScreen() {
  navigator_.OpenSlot(&ScreenRegistry::versusModeScreen, screens.defaultFadeDuration,
                      "Versus Mode");
}

void FightFramework::StartVersusModeAfterBattleScreen() {
  navigator_.OpenSlot(&ScreenRegistry::versusModeAfterBattleScreen, screens.defaultFadeDuration,
                      "Versus Mode After Battle");
}

void FightFramework::StartStoryModeContinueScreen() {
  navigator_.OpenSlot(&ScreenRegistry::storyModeContinueScreen, screens.defaultFadeDuration,
                      "Story Mode Continue");
}

void FightFramework::StartStoryModeGameOverScreen() {
  navigator_.OpenSlot(&ScreenRegistry::storyModeGameOverScreen, screens.defaultFadeDuration,
                      "Story Mode Game Over");
}

void FightFramework::StartStoryModeCongratulationsScreen() {
  navigator_.OpenSlot(&ScreenRegistry::storyModeCongratulationsScreen, screens.defaultFadeDuration,
                      "Story Mode Congratulations");
}

void FightFramework::StartNetworkGameScreen() {
  // Going back here from the fighter selection of a network game also drops the connection, so
  // hosting or joining starts afresh.
  net_.Close();
  navigator_.OpenSlot(&ScreenRegistry::networkGameScreen, screens.defaultFadeDuration,
                      "Network Game");
}

void FightFramework::StartHostGameScreen() {
  navigator_.OpenSlot(&ScreenRegistry::hostGameScreen, screens.defaultFadeDuration, "Host Game");
}

void FightFramework::StartJoinGameScreen() {
  navigator_.OpenSlot(&ScreenRegistry::joinGameScreen, screens.defaultFadeDuration, "Join Game");
}

void FightFramework::StartConnectionLostScreen() {
  navigator_.OpenSlot(&ScreenRegistry::connectionLostScreen, screens.defaultFadeDuration,
                      "Connection Lost");
}

void FightFramework::StartCustomControlsScreen() {
  // This screen is a field of the framework and not a registry slot, so it is opened directly and
  // brings its own message for the case that it is not set.
  navigator_.Open(&customControlsScreen, screens.defaultFadeDuration,
                  ScreenNavigator::NotFound("Custom Controls"));
}

void FightFramework::StartScreenBeforeSelection() {
  // Story mode, training and a versus mode without a screen of its own all end at the main menu.
  // The fighter selection calls this after its closing delay.
  if (GetCurrentGameMode() == GameMode::VersusMode && GetVersusModeScreen())
    StartVersusModeScreen();
  else if (GetCurrentGameMode() == GameMode::NetworkGame)
    StartNetworkGameScreen();
  else
    StartMainMenuScreen();
}

// ---- game modes ----

void FightFramework::StartStoryMode() {
  // The two flags say whether player 1 and player 2 are computers. Mode and flags are set before
  // the selection opens, because its handler reads both to decide when to go on.
  players_.SetUp(false, true, GameMode::StoryMode);
  StartCharacterSelectionScreen();
}

void FightFramework::StartVersusMode() {
  if (GetVersusModeScreen()) {
    // Only the mode is set here; the computer flags are set by the three operations below that
    // name the pairing. Without a versus screen the game goes straight to two human players.
    players_.SetMode(GameMode::VersusMode);
    StartVersusModeScreen();
  } else {
    StartPlayerVersusPlayer();
  }
}

void FightFramework::StartPlayerVersusPlayer() {
  players_.SetUp(false, false, GameMode::VersusMode);
  StartCharacterSelectionScreen();
}

void FightFramework::StartPlayerVersusCpu() {
  players_.SetUp(false, true, GameMode::VersusMode);
  StartCharacterSelectionScreen();
}

void FightFramework::StartCpuVersusCpu() {
  // Player 1's flag does not choose a fighter by itself: the base selection screen still waits for
  // player 1's choice and then has player 2's picked.
  players_.SetUp(true, true, GameMode::VersusMode);
  StartCharacterSelectionScreen();
}

void FightFramework::StartTrainingMode() {
  // Player 2 counts as a computer, so its fighter is picked as in a battle against the computer.
  // BeginBattle tells the battle session separately that this is the training room.
  players_.SetUp(false, true, GameMode::TrainingRoom);
  StartCharacterSelectionScreen();
}

void FightFramework::Quit() {
  engine().log().Info("Application quit");
  engine().Quit();
}

// ---- battle: the selection's fighters, the navigator's fade, the session's fight ----

void FightFramework::StartBattle(float fadeTime) {
  // Checked before the fade, so that a missing fighter leaves the current screen as it is.
  if (!GetPlayer1Character() || !GetPlayer2Character()) {
    engine().log().Error("Cannot start a battle: both players need a fighter");
    return;
  }
  // A network battle starts on both machines together: it waits for the other's loading.
  if (GetCurrentGameMode() == GameMode::NetworkGame && !net_.ReadyToStart(fadeTime)) return;
  // The battle is built only at black, so the exchange of the old screen for the battle HUD is not
  // seen.
  navigator_.SwitchAtBlack(fadeTime, [this] {
    if (!screens.battleHudScreen) {
      engine().log().Error(ScreenNavigator::NotFound("Battle HUD"));
      return;
    }
    BeginBattle();
  });
}

void FightFramework::BeginBattle() {
  // Read again because the fade lies between StartBattle and this call, and the selection may have
  // changed in that time.
  const FighterRecord* p1 = GetPlayer1Character();
  const FighterRecord* p2 = GetPlayer2Character();
  if (!p1 || !p2) {
    engine().log().Error("Cannot start a battle: both players need a fighter");
    return;
  }
  // With no stage chosen the first one is used. If the game has no stages at all, the battle gets
  // a null stage.
  if (!GetStage() && !stages.empty()) selection_.SetStageIndex(0);
  // Shown before the cast below, which takes the HUD from the current screen. A template without a
  // BattleHudBase brings a warning only, and the battle begins with a null HUD.
  ShowScreen(screens.battleHudScreen);
  auto* hud = dynamic_cast<BattleHudBase*>(GetCurrentScreen());
  if (!hud) engine().log().Warning("The battle HUD template has no BattleHudBase component");
  if (GetCurrentGameMode() == GameMode::NetworkGame && net_.IsConnected()) {
    // Both machines fight the same battle: the host's seed, no computer inside the fight.
    battle_.Begin(battle, settings().difficulty, *p1, *p2, GetStage(), false, false, hud,
                  net_.BattleSeed());
    // The network session gets the fight because FixedUpdate returns before its own stepping in
    // this mode.
    if (FightLoop* fight = battle_.fight()) net_.BeginBattle(*fight);
    return;
  }
  if (const Replay* replay = replays_.playing()) {
    // Difficulty, computer flags and seed come from the recording and not from the current
    // settings, since the recorded inputs fit only a fight that starts the same way.
    battle_.Begin(battle, static_cast<DifficultyLevel>(replay->difficulty), *p1, *p2, GetStage(),
                  replay->computer1, replay->computer2, hud, replay->seed);
    return;
  }
  const GameMode mode = GetCurrentGameMode();
  // Stays empty unless the battle is recorded; only a recording needs a seed that is known here.
  std::optional<std::uint32_t> seed;
  // A versus or story battle is kept as a replay when the settings ask for it (the
  // training room's dummy and tools are no replay's).
  if ((mode == GameMode::VersusMode || mode == GameMode::StoryMode) &&
      engine().settings().Get<bool>("framework.saveLocalReplays", false)) {
    // The upper bound is the largest 32-bit signed value, so the result is never negative and the
    // conversion keeps it unchanged.
    seed = static_cast<std::uint32_t>(engine().random().Range(0, 0x7fffffff));
    // The header holds what is needed to set the battle up again: StartReplay checks the content
    // hash and looks up the names, and BeginBattle uses the seed, flags and difficulty.
    Replay header;
    // Kept as a description: StartReplay plays a story recording in versus mode too.
    header.mode = mode == GameMode::VersusMode ? "versus" : "story";
    header.protocol = NetPlay::kProtocolVersion;
    header.contentHash = FightContentHash();
    header.seed = *seed;
    header.stage = GetStage() ? GetStage()->name : std::string();
    header.fighter1 = p1->name;
    header.fighter2 = p2->name;
    header.computer1 = IsCPU(1);
    header.computer2 = IsCPU(2);
    header.difficulty = static_cast<int>(settings().difficulty);
    // The recording is opened before the battle begins, so the first fixed step is already in it.
    // The header is moved away here, while the seed lives on in its own variable for the call
    // below.
    replays_.Record(std::move(header));
  }
  battle_.Begin(battle, settings().difficulty, *p1, *p2, GetStage(), IsCPU(1), IsCPU(2), hud, seed,
                mode == GameMode::TrainingRoom);
}

// Loads and checks a recording, sets up its players, fighters and stage, and starts the battle
// through the same path as a normal one. Each failure is logged and opens the main menu, because
// at application start no other screen is open yet.
void FightFramework::StartReplay(const std::string& path) {
  Log& log = engine().log();
  std::shared_ptr<Replay> replay;
  try {
    replay = std::make_shared<Replay>(Replay::Load(path));
  } catch (const std::runtime_error& e) {
    log.Error(std::string("Cannot play the replay: ") + e.what());
    StartMainMenuScreen(0);
    return;
  }
  // A recording is made of inputs, not of positions or results, so with other fighters, battle
  // settings or step rate the same inputs would lead to another fight.
  if (replay->contentHash != FightContentHash()) {
    log.Error("Cannot play the replay " + path +
              ": it was recorded with other fighters or battle settings than this game's");
    StartMainMenuScreen(0);
    return;
  }
  // Versus mode keeps the replay on the local path in FixedUpdate, where Next supplies the
  // recorded inputs.
  players_.SetUp(replay->computer1, replay->computer2, GameMode::VersusMode);
  selection_.SetPlayerName(1, replay->fighter1);
  selection_.SetPlayerName(2, replay->fighter2);
  selection_.SetStageName(replay->stage);
  // A fighter that this game lacks shows up as a null character. The message names player 1's if
  // that one is missing, otherwise player 2's.
  if (!GetPlayer1Character() || !GetPlayer2Character()) {
    log.Error("Cannot play the replay " + path + ": this game has no fighter named " +
              (GetPlayer1Character() ? replay->fighter2 : replay->fighter1));
    StartMainMenuScreen(0);
    return;
  }
  // Logged before the next line, which moves the pointer away and leaves nothing to read the
  // result from.
  log.Info("Playing the replay " + path + ": " + replay->result);
  // Must come before StartBattle, because BeginBattle asks for the playing replay to choose its
  // branch.
  replays_.Play(std::move(replay));
  StartBattle(0);
}

void FightFramework::EndGame() {
  // Dropped before the battle ends, so that no unfinished recording is carried into the next one.
  replays_.Drop();  // a battle left before its end is no replay
  battle_.End();
}

void FightFramework::SetTrainingDummy(std::string mode) {
  TrainingDummy::Mode value;
  // ModeNamed fills in the value only for a known name; an unknown one brings a warning and the
  // dummy keeps its mode.
  if (!TrainingDummy::ModeNamed(mode, value)) {
    engine().log().Warning("No training dummy mode named " + mode);
    return;
  }
  battle_.dummy().SetMode(value);
}

std::string FightFramework::GetTrainingDummy() const {
  return std::string(TrainingDummy::NameOf(battle_.dummy().mode()));
}

void FightFramework::NextTrainingDummy() {
  // Goes through the modes in order and back to 0 after Replay, the last one: (Replay + 1) %
  // (Replay + 1) = 0. A mode added after Replay would not be reached.
  const int next = (static_cast<int>(battle_.dummy().mode()) + 1) %
                   (static_cast<int>(TrainingDummy::Mode::Replay) + 1);
  battle_.dummy().SetMode(static_cast<TrainingDummy::Mode>(next));
}

void FightFramework::ToggleTrainingRecording() {
  TrainingDummy& dummy = battle_.dummy();
  if (dummy.IsRecording())
    dummy.StopRecording();
  else
    dummy.StartRecording();
}

void FightFramework::SetUpNetworkPlayers(int localPlayer) {
  // Both sides are human in a network game. The local number then says which of them this machine
  // plays, and the fighter selection uses it to choose whose cursor moves.
  players_.SetUp(false, false, GameMode::NetworkGame);
  players_.SetLocal(localPlayer);
}

std::uint64_t FightFramework::FightContentHash() const {
  // Covers the fighters, the battle settings and the step rate, which counts because inputs are
  // kept per fixed step. The stage list is not part of it, so a changed list does not reject a
  // replay.
  return BattleSession::ContentHash(characters, battle, engine().fixedStepRate());
}

// ---- selection: the players' computer flag, the selection's random pick ----

int FightFramework::SelectComputerCharacter(int player) {
  // -1 tells the caller that nothing was picked; the fighter selection moves the hover only for 0
  // and above.
  if (!IsCPU(player)) return -1;
  return selection_.PickAtRandom(player, GetCurrentGameMode(), engine().random());
}

// ---- settings: heard at once; music switched back on plays again ----

void FightFramework::SetMusic(bool on) {
  // Tells whether the setting really changed, so switching music on while it is already on does
  // not resume it again. The levels are applied first, so the music comes back at the right
  // volume.
  const bool switched = preferences_.SetMusic(on);
  sound_.ApplyLevels();
  if (switched && on) sound_.ResumeMusic();
}

void FightFramework::SetMusicVolume(float volume) {
  // Stored first, then applied, since the sound part takes its levels from the stored preferences;
  // the sound effect setters below keep the same order.
  preferences_.SetMusicVolume(volume);
  sound_.ApplyLevels();
}

void FightFramework::SetSoundFX(bool on) {
  preferences_.SetSoundFX(on);
  sound_.ApplyLevels();
}

void FightFramework::SetSoundFXVolume(float volume) {
  preferences_.SetSoundFXVolume(volume);
  sound_.ApplyLevels();
}

RINGSIDE_REGISTER_COMPONENT(FightFramework)

}  // namespace ringside
