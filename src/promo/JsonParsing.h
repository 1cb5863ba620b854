#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/web/JsonRecord.h"

namespace ringside {

class GameObject;
class Image;
class WebRequest;

// The more-games feed: store links of up to four games.
struct Credentials {
  std::string Gameurl1;
  std::string Gameurl2;
  std::string Gameurl3;
  std::string Gameurl4;
  static void Members(JsonMembers<Credentials>& m) {
    m.Member("Gameurl1", &Credentials::Gameurl1)
        .Member("Gameurl2", &Credentials::Gameurl2)
        .Member("Gameurl3", &Credentials::Gameurl3)
        .Member("Gameurl4", &Credentials::Gameurl4);
  }
};

// The more-games panel: reads the feed of store links and downloads the game pictures
// when it first becomes active, and, once opened, rotates through the first three
// games every 4 seconds; a tap opens the shown game's link.
class JsonParsing : public Component {
 public:
  static void Bind(TypeBuilder<JsonParsing>& b);

  void Start() override;

  void showIcons();
  void HideIcons();
  void ShowGame();
  void DownloadImagesHandler();
  void ChangeGame1();
  void ChangeGame2();
  void ChangeGame3();
  // Same form as the three above; nothing starts them.
  void ChangeGame4();
  void ChangeGame5();
  void EnableDisableImages(int EnableIndex);
  // A request of the feed or of a picture is on its way.
  bool Loading() const;

  std::string ServerUrlForLinks;
  std::string Game1UrlWithoutInternet;
  std::string Game2UrlWithoutInternet;
  std::string Game3UrlWithoutInternet;
  std::string Game4UrlWithoutInternet;
  std::string Game5UrlWithoutInternet;
  std::vector<std::string> GameImagesURLs;
  std::vector<Ref<Image>> GameImageArray;
  Ref<GameObject> IconObject;
  std::string GenaricURL;  // the shown game's link; set by the rotation only

 private:
  Routine ReadFeed();
  Routine DownloadImages();
  void RotationStep(const std::string& name, const std::string& link, int widget, const char* next);

  std::shared_ptr<WebRequest> feedRequest_;
  std::shared_ptr<WebRequest> pictureRequest_;  // the last picture download started
};

}  // namespace ringside
