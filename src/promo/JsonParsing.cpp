/*
 * Fills and turns the more-games panel. Start launches two independent routines, one replacing the
 * store links from the feed and one loading the pictures into their widgets. showIcons begins a
 * chain of timed steps, each of which copies one link into GenaricURL, shows the matching widget
 * and schedules the next step. ShowGame opens whatever link the latest step left there.
 */
#include "promo/JsonParsing.h"

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/widgets/Image.h"
#include "platform/web/PictureStore.h"
#include "platform/web/UrlOpener.h"
#include "platform/web/WebAddress.h"
#include "platform/web/WebClient.h"
#include "promo/FeedFetch.h"

namespace ringside {

void JsonParsing::Bind(TypeBuilder<JsonParsing>& b) {
  b.Field("ServerUrlForLinks", &JsonParsing::ServerUrlForLinks)
      .Field("Game1UrlWithoutInternet", &JsonParsing::Game1UrlWithoutInternet)
      .Field("Game2UrlWithoutInternet", &JsonParsing::Game2UrlWithoutInternet)
      .Field("Game3UrlWithoutInternet", &JsonParsing::Game3UrlWithoutInternet)
      .Field("Game4UrlWithoutInternet", &JsonParsing::Game4UrlWithoutInternet)
      .Field("Game5UrlWithoutInternet", &JsonParsing::Game5UrlWithoutInternet)
      .Field("GameImagesURLs", &JsonParsing::GameImagesURLs)
      .Field("GameImageArray", &JsonParsing::GameImageArray)
      .Field("IconObject", &JsonParsing::IconObject)
      .Field("GenaricURL", &JsonParsing::GenaricURL);
  b.Operation("showIcons", &JsonParsing::showIcons)
      .Operation("HideIcons", &JsonParsing::HideIcons)
      .Operation("ShowGame", &JsonParsing::ShowGame)
      .Operation("DownloadImagesHandler", &JsonParsing::DownloadImagesHandler)
      .Operation("ChangeGame1", &JsonParsing::ChangeGame1)
      .Operation("ChangeGame2", &JsonParsing::ChangeGame2)
      .Operation("ChangeGame3", &JsonParsing::ChangeGame3)
      .Operation("ChangeGame4", &JsonParsing::ChangeGame4)
      .Operation("ChangeGame5", &JsonParsing::ChangeGame5)
      .Operation("EnableDisableImages", &JsonParsing::EnableDisableImages);
}

void JsonParsing::Start() {
  engine().log().Info("start from json parsing");
  // The two run side by side and do not wait for each other.
  StartRoutine(ReadFeed());
  StartRoutine(DownloadImages());
}

Routine JsonParsing::ReadFeed() {
  // Keeps the request in feedRequest_, apart from pictureRequest_, so that Loading() can watch
  // both while the routines overlap.
  FeedFetch fetch(engine(), ServerUrlForLinks, feedRequest_);
  if (!fetch) co_return;
  co_await fetch.finished();
  // No feed: the links stay.
  std::optional<Credentials> credentials = fetch.Record<Credentials>("Credentials");
  if (!credentials) co_return;
  Log& log = engine().log();
  log.Info("File Read Successfully from server");
  log.Info("Url1 from server is" + MaskedAddress(credentials->Gameurl1));
  log.Info("Url2 from server is" + MaskedAddress(credentials->Gameurl2));
  log.Info("Url3 from server is" + MaskedAddress(credentials->Gameurl3));
  // The rotation reads these fields at each step, so a new link counts from that game's next turn;
  // GenaricURL keeps the link it already copied until then. The record has no fifth link, so
  // Game5UrlWithoutInternet is left alone.
  Game1UrlWithoutInternet = credentials->Gameurl1;
  Game2UrlWithoutInternet = credentials->Gameurl2;
  Game3UrlWithoutInternet = credentials->Gameurl3;
  Game4UrlWithoutInternet = credentials->Gameurl4;
}

Routine JsonParsing::DownloadImages() {
  Log& log = engine().log();
  if (!engine().device().IsOnline()) {
    log.Info("internet is not available for images downloading");
    co_return;
  }
  auto* web = engine().services().Get<WebClient>();
  if (!web) co_return;
  // One at a time, in game order; the list is read afresh at each step.
  for (std::size_t i = 0; i < GameImagesURLs.size(); ++i) {
    // The local pointer holds this request for the reading below, whatever pictureRequest_ points
    // to by then.
    std::shared_ptr<WebRequest> request = web->Download(GameImagesURLs[i]);
    pictureRequest_ = request;
    log.Info("Download image process");
    WaitUntil finished = request->Finished();
    co_await finished;
    Picture picture = request->picture();
    if (picture.empty()) {
      log.Info("Download failed");
      log.Warning(request->PictureFailure());
      // A failed picture is not tried again in this pass and its widget keeps what it had. If the
      // second of three fails, the first and third are still shown.
      continue;
    }
    log.Info("Download Succeed");
    // Address and widget are paired by index. With five addresses and three widgets, the last two
    // pictures are downloaded but have nowhere to go.
    Image* widget = i < GameImageArray.size() ? GameImageArray[i].Get() : nullptr;
    auto* pictures = engine().services().Get<PictureStore>();
    if (widget && pictures) pictures->Show(*widget, picture);
  }
}

bool JsonParsing::Loading() const {
  return (feedRequest_ && !feedRequest_->isDone()) ||
         (pictureRequest_ && !pictureRequest_->isDone());
}

// Starts a whole new pass over the list, including pictures that already arrived.
void JsonParsing::DownloadImagesHandler() { StartRoutine(DownloadImages()); }

void JsonParsing::showIcons() {
  // Offline the panel stays as it is and the rotation is not started.
  if (!engine().device().IsOnline()) return;
  if (GameObject* panel = IconObject.Get()) panel->SetActive(true);
  ChangeGame1();
}

void JsonParsing::HideIcons() {
  // The rotation keeps running behind the hidden panel.
  if (GameObject* panel = IconObject.Get()) panel->SetActive(false);
}

void JsonParsing::ShowGame() {
  engine().log().Info("GenaricURL" + MaskedAddress(GenaricURL));
  if (auto* opener = engine().services().Get<UrlOpener>()) opener->Open(GenaricURL);
}

// Link and widget change in the same step, so a tap opens the game that is visible. `next` is a
// method name as registered in Bind, so renaming a step means changing it in both places; the step
// after this one comes 4 seconds later.
void JsonParsing::RotationStep(const std::string& name, const std::string& link, int widget,
                               const char* next) {
  engine().log().Info(name);
  GenaricURL = link;
  EnableDisableImages(widget);
  Invoke(next, 4.0);
}

void JsonParsing::ChangeGame1() {
  RotationStep("ChangeGame1", Game1UrlWithoutInternet, 0, "ChangeGame2");
}
void JsonParsing::ChangeGame2() {
  RotationStep("ChangeGame2", Game2UrlWithoutInternet, 1, "ChangeGame3");
}
// Leads back to the first game, so a full round of three takes 12 seconds. Widget numbers count
// from 0, one below the game's number.
void JsonParsing::ChangeGame3() {
  RotationStep("ChangeGame3", Game3UrlWithoutInternet, 2, "ChangeGame1");
}
void JsonParsing::ChangeGame4() {
  RotationStep("ChangeGame4", Game4UrlWithoutInternet, 3, "ChangeGame5");
}
void JsonParsing::ChangeGame5() {
  RotationStep("ChangeGame5", Game5UrlWithoutInternet, 4, "ChangeGame1");
}

// Turns one widget on and the others off: with three widgets, index 1 gives off, on, off. An index
// outside the list, such as -1, hides them all, and empty references are skipped.
void JsonParsing::EnableDisableImages(int EnableIndex) {
  for (std::size_t i = 0; i < GameImageArray.size(); ++i)
    if (Image* widget = GameImageArray[i].Get())
      widget->gameObject().SetActive(static_cast<int>(i) == EnableIndex);
}

RINGSIDE_REGISTER_COMPONENT(JsonParsing)

}  // namespace ringside
