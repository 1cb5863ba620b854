/*
 * Turns the events of a battle into labels, bars, pictures and sounds. A battle begins by storing
 * the two fighters, and the later handlers recognise a player by comparing addresses with them. An
 * alert passes through the placeholder filling into one of three labels and starts that label's
 * countdown; the fixed step then moves the player labels, empties expired ones, refreshes the
 * clock and steps the pause screen. The running flag gates the clock and the pause key, and the
 * hiding flag keeps the stage music from restarting while the HUD goes away.
 */
#include "platform/framework/BattleHudBase.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/EngineAll.h"
#include "platform/framework/FightFramework.h"
#include "platform/framework/fight/FightLoop.h"

namespace ringside {

namespace {

// The rect transform of the alert's label, looked up again only when the one kept is gone or
// is not the label's (a copy of the HUD starts with its template's): the label moves every step.
RectTransform* LabelRect(AlertRecord& alert) {
  // Needs a set `alert.text`, which is dereferenced here; ShowAlert and StepAlert check it before
  // they get this far.
  if (RectTransform* kept = alert.rect.Get();
      kept && &kept->gameObject() == &alert.text->gameObject())
    return kept;
  alert.rect = alert.text->GetComponent<RectTransform>();
  return alert.rect.Get();
}

// A step of `t` of the way from where the label is to `to`.
void MoveLabel(AlertRecord& alert, Vector2 to, float t) {
  const auto step = [&](float& x, float& y) {
    // Covers a share of the distance that is left, so the label slows down as it nears the target.
    // With `t` 0.25 and 100 units to go, 75 are left after one step and 56.25 after two.
    x = x + (to.x - x) * t;
    y = y + (to.y - y) * t;
  };
  // A label without a rect transform is moved by its object's own position instead, and only in x
  // and y.
  if (RectTransform* rect = LabelRect(alert))
    step(rect->anchoredPosition.x, rect->anchoredPosition.y);
  else
    step(alert.text->gameObject().position.x, alert.text->gameObject().position.y);
}

void PlaceLabel(AlertRecord& alert, Vector2 at) {
  if (RectTransform* rect = LabelRect(alert)) {
    rect->anchoredPosition = at;
    return;
  }
  alert.text->gameObject().position.x = at.x;
  alert.text->gameObject().position.y = at.y;
}

void ShowLife(Slider* bar, const Fighter& fighter) {
  if (!bar) return;
  // The cast comes before the division, as whole numbers would give 0 for anything below full
  // life: 30 of 120 has to show 0.25. A maximum of 0 shows an empty bar instead of dividing by
  // zero.
  bar->SetValue(fighter.maxLife > 0 ? static_cast<float>(fighter.life) / fighter.maxLife : 0.0f);
}

}  // namespace

void BattleHudBase::Bind(TypeBuilder<BattleHudBase>& b) {
  b.Base<FrameworkScreen>();
  b.Field("player1Alert", &BattleHudBase::player1Alert)
      .Field("player2Alert", &BattleHudBase::player2Alert)
      .Field("mainAlert", &BattleHudBase::mainAlert)
      .Field("namePlayer1", &BattleHudBase::namePlayer1)
      .Field("namePlayer2", &BattleHudBase::namePlayer2)
      .Field("portraitPlayer1", &BattleHudBase::portraitPlayer1)
      .Field("portraitPlayer2", &BattleHudBase::portraitPlayer2)
      .Field("lifeBarPlayer1", &BattleHudBase::lifeBarPlayer1)
      .Field("lifeBarPlayer2", &BattleHudBase::lifeBarPlayer2)
      .Field("info", &BattleHudBase::info)
      .Field("timer", &BattleHudBase::timer)
      .Field("wonRoundsPlayer1", &BattleHudBase::wonRoundsPlayer1)
      .Field("wonRoundsPlayer2", &BattleHudBase::wonRoundsPlayer2)
      .Field("wonRoundPicture", &BattleHudBase::wonRoundPicture)
      .Field("lostRoundPicture", &BattleHudBase::lostRoundPicture)
      .Field("showAllRounds", &BattleHudBase::showAllRounds)
      .Field("announcer", &BattleHudBase::announcer)
      .Field("muteAnnouncer", &BattleHudBase::muteAnnouncer);
  // These are all const queries, so reading them does not change the HUD.
  b.Operation("IsRunning", &BattleHudBase::IsRunning)
      .Operation("IsAnnouncerActive", &BattleHudBase::IsAnnouncerActive)
      .Operation("player1AlertTimer", &BattleHudBase::player1AlertTimer)
      .Operation("player2AlertTimer", &BattleHudBase::player2AlertTimer)
      .Operation("mainAlertTimer", &BattleHudBase::mainAlertTimer);
}

// ---- battle events ----

void BattleHudBase::OnBattleBegin(const Fighter& player1, const Fighter& player2,
                                  const StageRecord* stage) {
  // The order matters: the set-up finds names and life through the fighter pointers that the start
  // stores, and NameOf returns null for a fighter not stored yet.
  StandardBattleStart(player1, player2, stage);
  StandardBattleSetup();
}

void BattleHudBase::OnRoundBegin(int round) { round_ = round; }

void BattleHudBase::OnNewAlert(const std::string& message, const Fighter* who) {
  // An alert for a player stays with that player: without a label it is dropped, not passed on to
  // the main one, and its announcer sound is not played either, since ProcessMessage is skipped.
  if (who && IsPlayer1(*who)) {
    if (player1Alert.text)
      ShowAlert(player1Alert, player1AlertTimer_, ProcessMessage(message, who), kPlayerAlertTime);
    return;
  }
  if (who && IsPlayer2(*who)) {
    if (player2Alert.text)
      ShowAlert(player2Alert, player2AlertTimer_, ProcessMessage(message, who), kPlayerAlertTime);
    return;
  }
  if (!mainAlert.text) return;
  // Refers to the shared `processed_` buffer, so it has to be used before ProcessMessage runs
  // again.
  const std::string& text = ProcessMessage(message, who);
  FightFramework* fw = framework();
  // The kind of alert is judged from the message as it came in, not from the filled text. It only
  // decides how long the label stays and, for the fight text, whether the announcer speaks.
  if (message.find("Round") != std::string::npos) {
    ShowAlert(mainAlert, mainAlertTimer_, text, kRoundAlertTime);
    engine().log().Info(text);
  } else if (fw && message == fw->battle.fightText) {
    PlayAnnouncer(announcer.fight);
    ShowAlert(mainAlert, mainAlertTimer_, text, kFightAlertTime);
    engine().log().Info(text);
  } else {
    ShowAlert(mainAlert, mainAlertTimer_, text, kOtherAlertTime);
  }
}

void BattleHudBase::OnRoundEnd(const Fighter& winner, const Fighter& loser) {
  UpdateWonRounds(winner, loser);
  FightFramework* fw = framework();
  if (!fw) return;
  // Both alerts of a round end use the main label, so when a flawless round also decides the
  // match, the victory text replaces the perfect text within this call.
  if (winner.life == winner.maxLife) RaiseMainAlert(fw->battle.perfectText, &winner);
  if (IsMatchWonBy(winner)) {
    RaiseMainAlert(fw->battle.victoryText, &winner);
    fw->PlayMusic(fw->battle.victoryMusic);
  }
}

void BattleHudBase::OnTimeOver() {
  FightFramework* fw = framework();
  if (!fw) return;
  RaiseMainAlert(fw->battle.timeOverText, nullptr);
  // Played here because ProcessMessage has no sound for the time-over text.
  PlayAnnouncer(announcer.timeOver);
}

void BattleHudBase::OnBattleEnd(const Fighter& winner, const Fighter& /*loser*/) {
  // Cleared first, so that later steps neither write the clock into the label CleanUp empties nor
  // react to the pause key.
  running_ = false;
  GoToNextScreen(winner);
  CleanUp();
}

void BattleHudBase::OnLifeChanged(const Fighter& fighter) {
  if (IsPlayer1(fighter)) {
    displayedLifePlayer1_ = fighter.life;
    ShowLife(lifeBarPlayer1.Get(), fighter);
  } else if (IsPlayer2(fighter)) {
    displayedLifePlayer2_ = fighter.life;
    ShowLife(lifeBarPlayer2.Get(), fighter);
  }
}

void BattleHudBase::OnGamePaused(bool paused) {
  FightFramework* fw = framework();
  if (paused) {
    // A second pause while a copy exists finds no root here and returns, so there is never more
    // than one copy. The same happens without a framework or without a pause screen set.
    const GameObject* root = fw && !pauseScreen_ ? fw->screens.pauseScreen.Root() : nullptr;
    if (!root) return;
    GameObject* copy = engine().Instantiate(*root, fw->canvas.Get());
    pauseScreen_ = copy->GetComponent<FrameworkScreen>();
    if (pauseScreen_) pauseScreen_->OnShow();
    return;
  }
  if (!pauseScreen_) return;
  // When the HUD itself is being hidden, the stage music must not start over the next screen.
  if (!hiding_ && fw) fw->PlayMusic(stageMusic_);
  Ref<FrameworkScreen> copy = pauseScreen_;
  copy->OnHide();
  // Checked again because OnHide may already have destroyed the screen; the local reference shows
  // whether it is still there.
  if (copy) engine().Destroy(&copy->gameObject());
  pauseScreen_.Reset();
}

// ---- per step ----

void BattleHudBase::StepAlert(AlertRecord& alert, float& timer, bool moves, float dt) {
  if (timer <= 0 || !alert.text) return;
  // The clamp keeps the share between 0 and 1, so a high speed lands on the target instead of
  // overshooting. At speed 15 and 60 steps a second it is 15 / 60 = 0.25.
  if (moves)
    MoveLabel(alert, alert.finalPosition, std::clamp(alert.movementSpeed * dt, 0.0f, 1.0f));
  // For a step of 0.02 seconds, a remainder of 0.01 or less counts as finished, so a tiny rounding
  // rest does not keep the text for one more step.
  timer -= dt;
  // Step times do not add up exactly in floats: under half a step left is run out.
  if (timer <= dt / 2) {
    timer = 0;
    alert.text->SetText("");
  }
}

void BattleHudBase::DoFixedUpdate() {
  FrameworkScreen::DoFixedUpdate();
  const auto dt = static_cast<float>(engine().fixedDeltaTime());
  StepAlert(player1Alert, player1AlertTimer_, true, dt);
  StepAlert(player2Alert, player2AlertTimer_, true, dt);
  StepAlert(mainAlert, mainAlertTimer_, false, dt);

  FightFramework* fw = framework();
  if (!fw) return;
  // Only while the fight runs: after its end the clean-up has emptied the label.
  if (const FightLoop* fight = fw->GetFightLoop();
      running_ && fight && fight->IsRunning() && timer && !fight->HasTimeLimit()) {
    timer->SetText("");  // a round without a time limit (the training room) shows none
  } else if (running_ && fight && fight->IsRunning() && timer) {
    // Rounded up, so 98.2 seconds show as 99 and 0.4 as 1; 0 appears only once no time is left. A
    // negative rest also shows as 0.
    timer->SetNumber(static_cast<int>(std::ceil(std::max(0.0f, fight->roundTimeLeft()))));
  }
  // The HUD passes its own step on to the copy. This comes before the key check, so a copy made by
  // that check gets its first step from here in the next update.
  if (FrameworkScreen* pause = pauseScreen_.Get()) pause->DoFixedUpdate();
  if (running_)
    if (InputSource* input = LocalInput(); input && input->CancelPressed())
      fw->PauseGame(!fw->IsPaused());
}

void BattleHudBase::OnHide() {
  // Has to be set before OnGamePaused, which reads it to decide about the stage music.
  hiding_ = true;
  if (pauseScreen_) OnGamePaused(false);
  FrameworkScreen::OnHide();
}

// ---- standard steps ----

void BattleHudBase::StandardBattleStart(const Fighter& player1, const Fighter& player2,
                                        const StageRecord* stage) {
  player1_ = &player1;
  player2_ = &player2;
  displayedLifePlayer1_ = totalLifePlayer1_ = player1.maxLife;
  displayedLifePlayer2_ = totalLifePlayer2_ = player2.maxLife;
  stageMusic_ = stage ? stage->music : std::string();
  if (FightFramework* fw = framework()) fw->PlayMusic(stageMusic_);
  running_ = true;
}

void BattleHudBase::StandardBattleSetup() {
  // Room for the alert texts of the whole battle, made before it begins.
  for (std::string* room : {&processed_, &comboText_, &raised_}) room->reserve(kAlertRoom);
  FightFramework* fw = framework();
  // The name is null when no fight loop is available; the label then keeps the text it had.
  if (const std::string* name = NameOf(player1_); namePlayer1 && name) namePlayer1->SetText(*name);
  if (const std::string* name = NameOf(player2_); namePlayer2 && name) namePlayer2->SetText(*name);
  if (fw) {
    if (const FighterRecord* f = fw->GetPlayer1Character(); f && portraitPlayer1) {
      portraitPlayer1->picture = f->bigPortrait;
      portraitPlayer1->caption = f->name;
    }
    if (const FighterRecord* f = fw->GetPlayer2Character(); f && portraitPlayer2) {
      portraitPlayer2->picture = f->bigPortrait;
      portraitPlayer2->caption = f->name;
    }
  }
  if (player1_) ShowLife(lifeBarPlayer1.Get(), *player1_);
  if (player2_) ShowLife(lifeBarPlayer2.Get(), *player2_);
  for (auto* indicators : {&wonRoundsPlayer1, &wonRoundsPlayer2})
    for (Ref<Image>& indicator : *indicators)
      if (indicator) indicator->picture.clear();
}

const std::string* BattleHudBase::NameOf(const Fighter* fighter) const {
  const FightFramework* fw = framework();
  const FightLoop* fight = fw ? fw->GetFightLoop() : nullptr;
  // Only the two stored fighters are looked up; a null or foreign pointer gives null, which
  // callers must expect.
  if (!fighter || !fight || (fighter != player1_ && fighter != player2_)) return nullptr;
  return &fight->NameOf(*fighter);
}

const std::string& BattleHudBase::ProcessMessage(const std::string& message, const Fighter* who) {
  const std::string* name = NameOf(who);
  if (FightFramework* fw = framework()) {
    // These texts are compared unfilled, so a sound plays only when the message equals the setting
    // exactly.
    if (message == fw->battle.firstHitText) PlayAnnouncer(announcer.firstHit);
    if (message == fw->battle.parryText) PlayAnnouncer(announcer.parry);
    if (message == fw->battle.counterHitText) PlayAnnouncer(announcer.counterHit);
    if (who && who->combo >= 2) {
      // Combo messages arrive already filled, so the setting is filled with the current count
      // before comparing: for a combo of 3, "%combo% hits combo!" becomes "3 hits combo!".
      FightLoop::FillPlaceholders(fw->battle.comboText, round_, who->combo, name, comboText_);
      if (message == comboText_) PlayAnnouncer(announcer.combo);
    }
  }
  FightLoop::FillPlaceholders(message, round_, who ? who->combo : 0, name, processed_);
  return processed_;
}

void BattleHudBase::ShowAlert(AlertRecord& alert, float& timerSeconds, const std::string& text,
                              float seconds) {
  if (!alert.text) return;
  // A label that is still moving from an earlier alert jumps back to its start, and its countdown
  // begins anew.
  PlaceLabel(alert, alert.initialPosition);
  alert.text->SetText(text);
  timerSeconds = seconds;
}

void BattleHudBase::RaiseMainAlert(const std::string& text, const Fighter* fillFor) {
  // Filled before the call because OnNewAlert gets no fighter and could not supply the name or
  // combo. It uses a buffer of its own, since ProcessMessage reads this message while writing
  // `processed_`.
  FightLoop::FillPlaceholders(text, round_, fillFor ? fillFor->combo : 0, NameOf(fillFor), raised_);
  OnNewAlert(raised_, nullptr);
}

void BattleHudBase::UpdateWonRounds(const Fighter& winner, const Fighter& loser) {
  const bool winnerIsPlayer1 = IsPlayer1(winner);
  auto& winnerIndicators = winnerIsPlayer1 ? wonRoundsPlayer1 : wonRoundsPlayer2;
  auto& loserIndicators = winnerIsPlayer1 ? wonRoundsPlayer2 : wonRoundsPlayer1;
  // Slots count from 0. A second win in round 3 marks slot 2 when all rounds are shown, otherwise
  // slot 1; the latter relies on `roundsWon` already including this round.
  const int slot = showAllRounds ? round_ - 1 : winner.roundsWon - 1;
  auto mark = [this](std::vector<Ref<Image>>& indicators, int at, const std::string& picture,
                     const char* what) {
    // A round beyond the indicators in the scene, or a slot of -1 before the first round, is
    // skipped silently.
    if (at < 0 || at >= static_cast<int>(indicators.size())) return;
    if (picture.empty()) {
      engine().log().Error(std::string("The ") + what + " round picture is not set");
      return;
    }
    if (Image* image = indicators[static_cast<std::size_t>(at)].Get()) image->picture = picture;
  };
  mark(winnerIndicators, slot, wonRoundPicture, "won");
  if (showAllRounds) mark(loserIndicators, slot, lostRoundPicture, "lost");
  (void)loser;
}

void BattleHudBase::GoToNextScreen(bool player1Won) {
  FightFramework* fw = framework();
  if (!fw) return;
  // The winner matters only in story mode; the other modes go on to the same screen either way.
  switch (fw->GetCurrentGameMode()) {
    case GameMode::VersusMode:
    case GameMode::NetworkGame:
      fw->StartVersusModeAfterBattleScreen();
      break;
    case GameMode::StoryMode:
      if (player1Won)
        fw->WonStoryModeBattle();
      else
        fw->StartStoryModeContinueScreen();
      break;
    default:
      fw->StartMainMenuScreen();
      break;
  }
}

void BattleHudBase::CleanUp() {
  for (Text* label : {namePlayer1.Get(), namePlayer2.Get(), info.Get(), timer.Get()})
    if (label) label->SetText("");
}

bool BattleHudBase::IsMatchWonBy(const Fighter& winner) const {
  const FightFramework* fw = framework();
  const FightLoop* fight = fw ? fw->GetFightLoop() : nullptr;
  return fight && fight->IsMatchWonBy(winner);
}

bool BattleHudBase::IsLocalPlayer(const Fighter& fighter) const {
  const FightFramework* fw = framework();
  // The condition covers the whole `fw && ...` part, so without a framework player 1 counts as the
  // local one.
  return fw && fw->GetLocalPlayer() == 2 ? IsPlayer2(fighter) : IsPlayer1(fighter);
}

void BattleHudBase::PlayAnnouncer(const std::string& clip) {
  if (!IsAnnouncerActive() || clip.empty()) return;
  if (FightFramework* fw = framework()) fw->PlaySound(clip);
}

RINGSIDE_REGISTER_COMPONENT(BattleHudBase)

}  // namespace ringside
