/*
 * Takes the promotion pop-up from the record to a picture on screen. Start reads the record, which
 * sets the link to open and the flag that picks one of the two picture addresses, and then a
 * download starts. A download that runs to its answer ends in showchartBoost, which opens the
 * pop-up if a picture has arrived and otherwise asks for the next attempt, so the retries form a
 * loop through that method. The number in download_ tells a running routine whether a newer one
 * has taken its place.
 */
#include "promo/ChartboostManager.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/widgets/Image.h"
#include "platform/framework/FightFramework.h"
#include "platform/framework/MainMenuScreen.h"
#include "platform/web/ApplicationInfo.h"
#include "platform/web/PictureStore.h"
#include "platform/web/UrlOpener.h"
#include "platform/web/WebAddress.h"
#include "platform/web/WebClient.h"
#include "promo/FeedFetch.h"

namespace ringside {

void ChartboostManager::Bind(TypeBuilder<ChartboostManager>& b) {
  b.Field("serverlink", &ChartboostManager::serverlink)
      .Field("ChartboostImageLink", &ChartboostManager::ChartboostImageLink)
      .Field("ChartboostSecondImageLink", &ChartboostManager::ChartboostSecondImageLink)
      .Field("ChartboostImage", &ChartboostManager::ChartboostImage)
      .Field("GameURL", &ChartboostManager::GameURL)
      .Field("ChartboostBg", &ChartboostManager::ChartboostBg)
      .Field("isImageDownloaded", &ChartboostManager::isImageDownloaded)
      .Field("firstChartboostImageFlag", &ChartboostManager::firstChartboostImageFlag);
  b.Operation("showchartBoost", &ChartboostManager::showchartBoost)
      .Operation("GoToPlayStore", &ChartboostManager::GoToPlayStore)
      .Operation("CloseChartBoost", &ChartboostManager::CloseChartBoost);
}

void ChartboostManager::Start() { StartRoutine(ReadRecord()); }

Routine ChartboostManager::ReadRecord() {
  // The constructor also puts the request into request_, so Loading() reports the record while
  // this routine waits.
  FeedFetch fetch(engine(), serverlink, request_);
  // Offline or without a web client the routine ends here and the record is not asked for again. A
  // later showchartBoost can still fetch a picture, chosen by the flag as it stands.
  if (!fetch) co_return;
  co_await fetch.finished();
  // No record, no picture and no pop-up.
  std::optional<ChartBoostCredentials> record =
      fetch.Record<ChartBoostCredentials>("ChartBoostCredentials");
  if (!record) co_return;
  Log& log = engine().log();
  log.Info("Download File Data process : " + MaskedAddresses(fetch.request().text()) +
           " And www is : " + fetch.request().ToString());
  log.Info("File Read Successfully from server");
  std::string applicationId = ApplicationInfo::Identifier(engine().settings());
  log.Info("Application bundle id " + applicationId + " " + "Server bundle id " +
           record->FirstGameBundleID);
  // The link and the flag change together, because the picture shown and the store page opened
  // must belong to the same game. If the record names this application's own id, Gameurl2 goes
  // with the second picture; with a different id, Gameurl1 goes with the first.
  if (record->FirstGameBundleID != applicationId) {
    log.Info("Both ids are different");
    GameURL = record->Gameurl1;
    firstChartboostImageFlag = true;
  } else {
    log.Info("Both ids are same");
    GameURL = record->Gameurl2;
    firstChartboostImageFlag = false;
  }
  log.Info("Chartboost url " + MaskedAddress(GameURL));
  // Comes after the flag is set, since the picture address is chosen from it.
  StartPictureDownload();
}

void ChartboostManager::StartPictureDownload() {
  const std::string& link =
      firstChartboostImageFlag ? ChartboostImageLink : ChartboostSecondImageLink;
  // One download at a time: a second request of the same picture would only double the
  // pacing count. A download of another picture (started by showchartBoost before the
  // record chose the game) is replaced, and the pacing starts again for the new one.
  if (downloading_ && link == downloadingLink_) return;
  // The count of empty answers belongs to one address. A retry of the same link keeps it, so the
  // pauses go on growing; a new link starts from zero and may download even after the old one was
  // given up.
  if (link != downloadingLink_) {
    emptyAnswers_ = 0;
    gaveUp_ = false;
  }
  if (gaveUp_) return;
  downloading_ = true;
  downloadingLink_ = link;
  // The routine reads downloadingLink_, so the link is stored first. Raising download_ here makes
  // the number held by an earlier routine out of date, which is how that routine learns it was
  // replaced.
  StartRoutine(DownloadPicture(++download_));
}

Routine ChartboostManager::DownloadPicture(int download) {
  const Settings& settings = engine().settings();
  // With the default settings, one empty answer gives 1 * 2^0 = 1 second, four give 8, and seven
  // would give 64 but are held at 60. The first attempt at an address has no pause.
  if (emptyAnswers_ > 0) {
    double first = settings.Get<double>("promo.popupRetry.firstDelaySeconds", 1.0);
    double longest = settings.Get<double>("promo.popupRetry.maxDelaySeconds", 60.0);
    double pause = std::min(longest, first * std::pow(2.0, emptyAnswers_ - 1));
    WaitForSecondsRealtime paced{pause};
    co_await paced;
    // The newer routine now owns downloading_ and downloadingLink_, so this one must leave before
    // it touches either.
    if (download != download_) co_return;  // replaced meanwhile
  }
  Log& log = engine().log();
  if (!engine().device().IsOnline()) {
    // Clearing the flag lets a later showchartBoost try again. Being offline does not count as an
    // empty answer, and the retry loop stops here until that call comes.
    downloading_ = false;
    log.Info("internet is not available for images downloading");
    co_return;
  }
  auto* web = engine().services().Get<WebClient>();
  if (!web) {
    downloading_ = false;
    co_return;
  }
  // The local pointer keeps this request alive through the wait, even if a newer download puts its
  // own into request_.
  std::shared_ptr<WebRequest> request = web->Download(downloadingLink_);
  request_ = request;
  log.Info("Download image process");
  WaitUntil finished = request->Finished();
  co_await finished;
  // A picture of the game no longer promoted is dropped: the newer download brings the
  // right one.
  if (download != download_) co_return;
  downloading_ = false;

  Picture picture = request->picture();
  if (picture.empty()) {
    log.Info("Download failed");
    log.Warning(request->PictureFailure());
    int attempts = settings.Get<int>("promo.popupRetry.maxAttempts", 10);
    // With the default of 10, the tenth empty answer sets gaveUp_, and the call to showchartBoost
    // below then ends in StartPictureDownload without a new request.
    if (++emptyAnswers_ >= attempts) {
      gaveUp_ = true;
      log.Warning("Promotion picture still empty after " + std::to_string(emptyAnswers_) +
                  " attempts; no more downloads");
    }
  } else {
    log.Info("Download Succeed");
    emptyAnswers_ = 0;
    auto* pictures = engine().services().Get<PictureStore>();
    if (Image* widget = ChartboostImage.Get(); widget && pictures) pictures->Show(*widget, picture);
    isImageDownloaded = true;
  }
  // Serves both outcomes: a picture opens the pop-up, an empty answer starts the next paced
  // attempt. downloading_ has to be false by now, or that attempt would be turned away as a
  // duplicate.
  showchartBoost();
}

bool ChartboostManager::Loading() const { return request_ && !request_->isDone(); }

void ChartboostManager::showchartBoost() {
  if (!engine().device().IsOnline()) {
    engine().log().Info("internet is not available");
    return;
  }
  if (isImageDownloaded) {
    OpenOverMainMenu();
    return;
  }
  StartPictureDownload();
}

// A null current screen fails the cast and counts as not shown. The fade is checked too, so the
// pop-up does not open while the camera is still fading.
bool ChartboostManager::MainMenuShown() const {
  FightFramework* fw = FightFramework::Instance();
  if (!fw) return true;  // no screens to wait for
  const FrameworkScreen* screen = fw->GetCurrentScreen();
  return dynamic_cast<const MainMenuScreen*>(screen) && screen->gameObject().activeInHierarchy() &&
         !fw->cameraFade().IsFading(engine());
}

void ChartboostManager::OpenOverMainMenu() {
  if (MainMenuShown()) {
    if (GameObject* popup = ChartboostBg.Get()) popup->SetActive(true);
    return;
  }
  // Calls made during the wait share one routine. With several waiting, a later one could open the
  // pop-up again after the player had closed it.
  if (waitingForMenu_) return;
  waitingForMenu_ = true;
  StartRoutine(OpenWhenMainMenuShown());
}

Routine ChartboostManager::OpenWhenMainMenuShown() {
  WaitUntil menu{[this] { return MainMenuShown(); }};
  co_await menu;
  waitingForMenu_ = false;
  if (GameObject* popup = ChartboostBg.Get()) popup->SetActive(true);
}

void ChartboostManager::GoToPlayStore() {
  if (GameObject* popup = ChartboostBg.Get()) popup->SetActive(false);
  if (auto* opener = engine().services().Get<UrlOpener>()) opener->Open(GameURL);
}

// Only hides the pop-up; the picture stays marked as downloaded, so the next showchartBoost opens
// it without a new request.
void ChartboostManager::CloseChartBoost() {
  if (GameObject* popup = ChartboostBg.Get()) popup->SetActive(false);
}

RINGSIDE_REGISTER_COMPONENT(ChartboostManager)

}  // namespace ringside
