/*
 * Adds coins, level events and the rate prompt to the standard battle HUD. Alerts pay at once,
 * except in a network match, where they gather in unpaidCoins_ until a round end decides it. That
 * round end also reports the level, pays the win and may raise the prompt, so it has to come
 * before the battle end, which either leaves at once or waits for one of the prompt's two answers.
 * battleOver_ and player1Won_ carry the result across that wait.
 */
#include "screens/BattleHud.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/engine/EngineAll.h"
#include "platform/framework/FightFramework.h"
#include "platform/framework/fight/Fighter.h"
#include "platform/web/UrlOpener.h"
#include "platform/web/WebAddress.h"
#include "progress/Economy.h"
#include "progress/StoredCounter.h"
#include "progress/StoredKeys.h"
#include "services/FireBaseAnalytics.h"

namespace ringside {

void BattleHud::Bind(TypeBuilder<BattleHud>& b) {
  b.Base<BattleHudBase>();
  b.Field("Mubarik", &BattleHud::Mubarik)
      .Field("RateUsDialouge", &BattleHud::RateUsDialouge)
      .Field("winReward", &BattleHud::winReward)
      .Field("alertCoinsMin", &BattleHud::alertCoinsMin)
      .Field("alertCoinsMax", &BattleHud::alertCoinsMax)
      .Field("levelCount", &BattleHud::levelCount);
  b.Operation("RateUS", &BattleHud::RateUS)
      .Operation("NotNow", &BattleHud::NotNow)
      .Operation("GamePause", &BattleHud::GamePause)
      .Operation("HitCoins", &BattleHud::HitCoins);
}

void BattleHud::Start() {
  BattleHudBase::Start();
  // The label stays empty until a win writes the reward into it.
  if (Mubarik.text) Mubarik.text->SetText("");
}

void BattleHud::OnBattleBegin(const Fighter& player1, const Fighter& player2,
                              const StageRecord* stage) {
  StandardBattleStart(player1, player2, stage);
  // Read from storage here and again at each round end, not kept in the object.
  const int levelNo = keys::SelectedLevelReported.Get();
  if (InStoryMode()) SendLevelEvent(LevelEvent::Started, levelNo);
  engine().log().Info(std::to_string(levelNo));
  engine().log().Info("Game Start");
  StandardBattleSetup();
}

void BattleHud::OnNewAlert(const std::string& message, const Fighter* who) {
  if (!who || !IsLocalPlayer(*who)) {
    // The other player's label and the main alert table are the standard ones.
    BattleHudBase::OnNewAlert(message, who);
    return;
  }
  const bool first = IsPlayer1(*who);
  AlertRecord& alert = first ? player1Alert : player2Alert;
  if (!alert.text) return;  // no label, no coins
  ShowAlert(alert, first ? player1AlertTimer_ : player2AlertTimer_, ProcessMessage(message, who),
            kPlayerAlertTime);
  // The upper bound is exclusive, hence the + 1: 1 and 4 draw from Range(1, 5), so 1 to 4. A
  // maximum below the minimum counts as the minimum: 3 and 1 draw from Range(3, 4), always 3.
  const int r = engine().random().Range(alertCoinsMin, std::max(alertCoinsMin, alertCoinsMax) + 1);
  // Written after ShowAlert, so the label ends up with the coins and not the message. A replay
  // shows a number too, though it pays none.
  alert.text->SetNumber(r, "+");
  if (Replaying()) return;  // a battle watched again pays nothing
  if (InNetworkGame())
    unpaidCoins_ = StoredCounter::Add(unpaidCoins_, r);
  else
    Economy::AddAlertCoins(r);
}

void BattleHud::OnRoundEnd(const Fighter& winner, const Fighter& loser) {
  FightFramework* fw = framework();
  const bool winnerIsLocal = IsLocalPlayer(winner);
  const bool matchWon = IsMatchWonBy(winner);
  const bool perfect = winner.life == winner.maxLife;
  UpdateWonRounds(winner, loser);
  // A network match's alert coins, now that it is decided.
  if (matchWon && unpaidCoins_ > 0) Economy::AddAlertCoins(std::exchange(unpaidCoins_, 0));

  if (IsAnnouncerActive()) {
    if (matchWon) {
      const bool story = InStoryMode();
      Log& log = engine().log();
      const int levelNo = keys::SelectedLevelReported.Get();
      // In a replay neither this branch nor the losing one runs, so no event, payment or prompt
      // comes of it.
      if (winnerIsLocal && !Replaying()) {
        // The event goes out before any coin or level write.
        if (story) SendLevelEvent(LevelEvent::Completed, levelNo);
        log.Info(std::to_string(levelNo));
        log.Info("Level win");
        // WinMatch takes the coins counted so far and returns the count to keep; levelLockBefore
        // is the lock as it stood before this win.
        const Economy::MatchWin win = Economy::WinMatch(hitCoins, winReward, story, levelCount);
        hitCoins = win.coins;
        if (Mubarik.text) Mubarik.text->SetNumber(winReward, "+");
        log.Info("levelunlock" + std::to_string(win.levelLockBefore));
        PlayAnnouncer(announcer.player1Wins);
        // The key stays 0 until either answer sets it to 1, so an unanswered prompt comes back
        // after the next win.
        if (keys::RateUS.Get() == 0 && RateUsDialouge) RateUsDialouge->SetActive(true);
      } else if (!Replaying()) {
        if (story) SendLevelEvent(LevelEvent::Failed, levelNo);
        log.Info("Level lose");
        log.Info(std::to_string(levelNo));
        PlayAnnouncer(announcer.player2Wins);
      }
    }
    // Needs only full life at the round end, so it is also announced for a round that leaves the
    // match undecided.
    if (perfect) PlayAnnouncer(announcer.perfect);
  }

  // The alert texts and the music belong to the framework; coins and events above do without it.
  if (!fw) return;
  if (perfect) RaiseMainAlert(fw->battle.perfectText, &winner);
  if (matchWon) {
    RaiseMainAlert(fw->battle.victoryText, &winner);
    fw->PlayMusic(fw->battle.victoryMusic);
  }
}

void BattleHud::OnTimeOver() {
  BattleHudBase::OnTimeOver();  // the time-over alert, then the announcer's sound
  engine().log().Info("Level lose due to time");
}

void BattleHud::OnBattleEnd(const Fighter& winner, const Fighter& /*loser*/) {
  running_ = false;
  FightFramework* fw = framework();
  const GameMode mode = fw ? fw->GetCurrentGameMode() : GameMode::None;
  // Only the log line depends on the mode; the battle is left in the same way in every mode.
  if (mode != GameMode::VersusMode && mode != GameMode::StoryMode && mode != GameMode::NetworkGame)
    engine().log().Info("Going to show StartMainMenu Screen");
  // Both are set before the prompt is looked at, because Leave and the two answers read them.
  battleOver_ = true;
  player1Won_ = IsPlayer1(winner);
  // A question waits for its answer: the next screen would take it away unanswered.
  if (!PromptShown()) {
    Leave();
    return;
  }
  KeepNavigationTo(RateUsDialouge.Get());
  HighlightFirstOption();
}

void BattleHud::DoFixedUpdate() {
  BattleHudBase::DoFixedUpdate();
  if (battleOver_ && PromptShown())
    DefaultNavigationSystem(
        "", "", [this] { NotNow(); }, "");
}

void BattleHud::RateUS() {
  // Either answer stores 1, so the question is not asked again.
  keys::RateUS.Set(1);
  OpenStorePage();
  if (RateUsDialouge) RateUsDialouge->SetActive(false);
  // An answer given between the deciding round end and the battle end only hides the prompt;
  // OnBattleEnd then finds none and leaves by itself.
  if (battleOver_) Leave();
}

void BattleHud::NotNow() {
  keys::RateUS.Set(1);
  if (RateUsDialouge) RateUsDialouge->SetActive(false);
  if (battleOver_) Leave();
}

bool BattleHud::PromptShown() const {
  // Tested through the hierarchy: a prompt under a hidden parent counts as not shown and cannot
  // hold up the next screen.
  return RateUsDialouge && RateUsDialouge->activeInHierarchy();
}

void BattleHud::Leave() {
  battleOver_ = false;  // once: a second answer does not open a second screen
  GoToNextScreen(player1Won_);
  CleanUp();
}

void BattleHud::GamePause() {
  if (FightFramework* fw = framework()) fw->PauseGame(true);
}

bool BattleHud::Replaying() {
  FightFramework* fw = framework();
  return fw && fw->IsReplaying();
}

bool BattleHud::InNetworkGame() {
  FightFramework* fw = framework();
  // False without a framework, so alert coins are then paid at once.
  return fw && fw->GetCurrentGameMode() == GameMode::NetworkGame;
}

bool BattleHud::InStoryMode() {
  FightFramework* fw = framework();
  return fw && fw->GetCurrentGameMode() == GameMode::StoryMode;
}

void BattleHud::SendLevelEvent(LevelEvent event, int levelNo) {
  if (FireBaseAnalytics* a = FireBaseAnalytics::Instance()) {
    switch (event) {
      case LevelEvent::Started:
        a->LevelStarted(levelNo);
        break;
      case LevelEvent::Completed:
        a->LevelCompleted(levelNo);
        break;
      case LevelEvent::Failed:
        a->LevelFailed(levelNo);
        break;
    }
    return;
  }
  const char* name = event == LevelEvent::Started     ? "level start"
                     : event == LevelEvent::Completed ? "level up"
                                                      : "level end";
  engine().log().Warning(std::string("No analytics front: the ") + name + " event of level " +
                         std::to_string(levelNo) + " is not sent");
}

void BattleHud::OpenStorePage() {
  // Android hands market: addresses to its store app, which looks the application up by this id.
  const std::string address =
      "market://details?id=" + engine().settings().Get<std::string>("applicationIdentifier", "");
  if (UrlOpener* opener = engine().services().Get<UrlOpener>()) {
    opener->Open(address);
    return;
  }
  engine().log().Warning("No address opener: " + MaskedAddress(address) + " is not opened");
}

RINGSIDE_REGISTER_COMPONENT(BattleHud)

}  // namespace ringside
