#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

class ChartboostManager;
class GameObject;
class JsonParsing;

// The loading overlay: puts the pop-up's canvas at sort order 99 and removes itself
// 5 seconds later. Its `label` says it is loading only while it is: once neither the
// promotion nor the more-games panel has a request on its way, the label goes, however
// the requests ended.
class LoadingScreen : public Component {
 public:
  static void Bind(TypeBuilder<LoadingScreen>& b) {
    b.Field("Canvas_Chartboost", &LoadingScreen::Canvas_Chartboost)
        .Field("label", &LoadingScreen::label)
        .Field("promotion", &LoadingScreen::promotion)
        .Field("moreGames", &LoadingScreen::moreGames);
  }
  void Start() override;
  void Update() override;

  Ref<GameObject> Canvas_Chartboost;
  Ref<GameObject> label;  // may be empty: then the overlay shows what it has for 5 seconds
  Ref<ChartboostManager> promotion;
  Ref<JsonParsing> moreGames;
};

}  // namespace ringside
