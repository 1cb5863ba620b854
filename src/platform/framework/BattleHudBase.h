#pragma once

#include <string>
#include <vector>

#include "platform/engine/widgets/Image.h"
#include "platform/engine/widgets/Slider.h"
#include "platform/engine/widgets/Text.h"
#include "platform/framework/AlertRecord.h"
#include "platform/framework/AnnouncerSettings.h"
#include "platform/framework/FrameworkScreen.h"

namespace ringside {

struct Fighter;
struct StageRecord;

// The battle's heads-up display: the screen the framework shows while a battle runs. A
// fresh copy is made at every battle start; while it is the current screen the framework
// hands it the battle's events. Fighters are the battle's own per-player objects (the same
// object for the whole battle), so `&fighter == player1()` tells the players apart even in
// a mirror match.
//
// Standard behaviour: names, portraits and life bars; alert labels (player 1, player 2 and
// the main one) that show a processed message, move from their initial towards their final
// position and empty themselves when their timer runs out; won-round indicators; the pause
// screen copy while the game is paused; the next screen at the battle end.
//
// A game HUD derives from it and overrides the event handlers; the protected helpers are
// the standard steps, so an override can run them in its own order around its additions.
class BattleHudBase : public FrameworkScreen {
 public:
  // ---- scene fields ----
  AlertRecord player1Alert;
  AlertRecord player2Alert;
  AlertRecord mainAlert;
  Ref<Text> namePlayer1;
  Ref<Text> namePlayer2;
  Ref<Image> portraitPlayer1;
  Ref<Image> portraitPlayer2;
  Ref<Slider> lifeBarPlayer1;  // life / max life, 0 to 1
  Ref<Slider> lifeBarPlayer2;
  Ref<Text> info;
  Ref<Text> timer;
  std::vector<Ref<Image>> wonRoundsPlayer1;  // one indicator per round
  std::vector<Ref<Image>> wonRoundsPlayer2;
  std::string wonRoundPicture;
  std::string lostRoundPicture;
  bool showAllRounds = false;  // indicators per round played, won or lost
  AnnouncerSettings announcer;
  bool muteAnnouncer = false;

  // Seconds an alert label stays.
  static constexpr float kPlayerAlertTime = 2;
  static constexpr float kRoundAlertTime = 2;
  static constexpr float kFightAlertTime = 1;
  static constexpr float kOtherAlertTime = 60;

  static void Bind(TypeBuilder<BattleHudBase>& b);

  // ---- battle events ----
  // Standard start, then the standard set-up.
  virtual void OnBattleBegin(const Fighter& player1, const Fighter& player2,
                             const StageRecord* stage);
  virtual void OnRoundBegin(int round);
  // `who` is the fighter the alert concerns, null for a main alert.
  virtual void OnNewAlert(const std::string& message, const Fighter* who);
  // Won-round indicators, then the perfect alert (winner at full life) and, when the
  // match is decided, the victory alert and the victory music.
  virtual void OnRoundEnd(const Fighter& winner, const Fighter& loser);
  // The time-over alert.
  virtual void OnTimeOver();
  // Not running; the next screen by game mode; names, info and timer emptied.
  virtual void OnBattleEnd(const Fighter& winner, const Fighter& loser);
  virtual void OnLifeChanged(const Fighter& fighter);
  // The pause screen's copy on pause; its removal (and the stage music again) on resume.
  virtual void OnGamePaused(bool paused);

  // The battle's fighters (null before the battle begins).
  const Fighter* player1() const { return player1_; }
  const Fighter* player2() const { return player2_; }
  bool IsRunning() const { return running_; }
  bool IsAnnouncerActive() const { return announcer.present && !muteAnnouncer; }
  float player1AlertTimer() const { return player1AlertTimer_; }
  float player2AlertTimer() const { return player2AlertTimer_; }
  float mainAlertTimer() const { return mainAlertTimer_; }
  // The pause screen's copy while the game is paused, else null.
  FrameworkScreen* pauseScreen() const { return pauseScreen_.Get(); }

  void DoFixedUpdate() override;
  void OnHide() override;

 protected:
  // Remembers the fighters, fills both life displays, zero won rounds, plays the stage's
  // music, marks the HUD running.
  void StandardBattleStart(const Fighter& player1, const Fighter& player2,
                           const StageRecord* stage);
  // Names, portraits, life bars, won-round indicators cleared.
  void StandardBattleSetup();
  // Plays the announcer's sound for the message (first hit, combo, parry, counter hit) and fills
  // "%combo%",
  // "%character%" and "%round%" for `who` (the round in progress). The text stays until
  // the next call: alerts reuse its room.
  const std::string& ProcessMessage(const std::string& message, const Fighter* who);
  // Places the label at its initial position with the text; the timer runs `seconds`.
  void ShowAlert(AlertRecord& alert, float& timer, const std::string& text, float seconds);
  // A main alert (through OnNewAlert, no fighter) with the placeholders filled for
  // `fillFor` (may be null).
  void RaiseMainAlert(const std::string& text, const Fighter* fillFor);
  // The won (and, with showAllRounds, lost) round pictures; a missing picture only logs.
  void UpdateWonRounds(const Fighter& winner, const Fighter& loser);
  // The framework's next screen after the battle: versus after-battle, the story-battle-won
  // step or the story continue screen, or the main menu.
  void GoToNextScreen(const Fighter& winner) { GoToNextScreen(IsPlayer1(winner)); }
  void GoToNextScreen(bool player1Won);
  // Names, info and timer labels emptied.
  void CleanUp();
  void PlayAnnouncer(const std::string& clip);
  // The name of one of the battle's fighters, from the fight's setup; null for any other.
  const std::string* NameOf(const Fighter* fighter) const;
  // Whether this round end decides the match, by the battle's own rule and rounds.
  bool IsMatchWonBy(const Fighter& winner) const;
  bool IsPlayer1(const Fighter& fighter) const { return &fighter == player1_; }
  bool IsPlayer2(const Fighter& fighter) const { return &fighter == player2_; }
  // The player this device controls: player 1, or in a network game this machine's own.
  bool IsLocalPlayer(const Fighter& fighter) const;

  const Fighter* player1_ = nullptr;
  const Fighter* player2_ = nullptr;
  std::string stageMusic_;
  int round_ = 0;
  int displayedLifePlayer1_ = 0;
  int totalLifePlayer1_ = 0;
  int displayedLifePlayer2_ = 0;
  int totalLifePlayer2_ = 0;
  float player1AlertTimer_ = 0;
  float player2AlertTimer_ = 0;
  float mainAlertTimer_ = 0;
  bool running_ = false;
  bool hiding_ = false;
  Ref<FrameworkScreen> pauseScreen_;

 private:
  // Room for alert texts, kept from one alert to the next.
  static constexpr std::size_t kAlertRoom = 64;
  std::string processed_;
  std::string comboText_;
  std::string raised_;

  void StepAlert(AlertRecord& alert, float& timer, bool moves, float dt);
};

}  // namespace ringside
