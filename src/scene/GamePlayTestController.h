#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// Test panels of a gameplay mock-up: pause, game over, success and back.
class GamePlayTestController : public Component {
 public:
  static void Bind(TypeBuilder<GamePlayTestController>& b);

  void btnPause();
  void btnGameOver();
  void btnGameSuccess();
  void btnBack();
  void btnBackMainMenu();

  Ref<GameObject> pasuePannel;
  Ref<GameObject> gameOverPannel;
  Ref<GameObject> gameSuccessPannel;
  Ref<GameObject> gameOn;
  Ref<GameObject> lodingPannel;

  static constexpr int kMainMenuBuildIndex = 1;

 private:
  void HidePanels();
};

}  // namespace ringside
