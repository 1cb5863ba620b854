#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/web/JsonRecord.h"

namespace ringside {

class GameObject;
class Image;
class WebRequest;

// The promotion record: the first promoted game's id and the two games' store links.
struct ChartBoostCredentials {
  std::string FirstGameBundleID;
  std::string Gameurl1;
  std::string Gameurl2;
  static void Members(JsonMembers<ChartBoostCredentials>& m) {
    m.Member("FirstGameBundleID", &ChartBoostCredentials::FirstGameBundleID)
        .Member("Gameurl1", &ChartBoostCredentials::Gameurl1)
        .Member("Gameurl2", &ChartBoostCredentials::Gameurl2);
  }
};

// The promotion pop-up: reads the record when it first becomes active, promotes the
// record's first game unless that is this very application (then the second), downloads
// that game's picture and opens the pop-up once the picture is there.
//
// A picture address that keeps answering with an empty body is tried again after a
// pause that doubles from 1 second up to 60 seconds (real time); after 10 empty
// answers the pop-up gives up with one warning line.
//
// In the game the pop-up opens over the main menu only: a picture ready during the intro
// or a screen change waits until the main menu is shown and settled.
class ChartboostManager : public Component {
 public:
  static void Bind(TypeBuilder<ChartboostManager>& b);

  void Start() override;

  void showchartBoost();
  void GoToPlayStore();
  void CloseChartBoost();
  // The record or a picture is on its way (not while waiting to try a picture again).
  bool Loading() const;

  std::string serverlink;
  std::string ChartboostImageLink;
  std::string ChartboostSecondImageLink;
  Ref<Image> ChartboostImage;
  std::string GameURL;
  Ref<GameObject> ChartboostBg;
  bool isImageDownloaded = false;
  bool firstChartboostImageFlag = true;

 private:
  Routine ReadRecord();
  // `download` counts the downloads started; a routine whose count is not the last one
  // was replaced and ends without effect.
  Routine DownloadPicture(int download);
  void StartPictureDownload();
  // Opens the pop-up now over the main menu, or once it is shown.
  void OpenOverMainMenu();
  Routine OpenWhenMainMenuShown();
  bool MainMenuShown() const;

  std::shared_ptr<WebRequest> request_;  // the last request sent
  bool downloading_ = false;
  std::string downloadingLink_;  // of the last download started
  int download_ = 0;
  bool gaveUp_ = false;
  int emptyAnswers_ = 0;
  bool waitingForMenu_ = false;
};

}  // namespace ringside
