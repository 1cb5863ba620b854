/*
 * Switches between the play view and three panels. The three opening operations show their panel
 * and hide gameOn; btnBack reverses that, and btnBackMainMenu hides the panels and loads another
 * scene. Opening one panel does not close another, so two can be visible until HidePanels runs.
 */
#include "scene/GamePlayTestController.h"

#include "platform/engine/Engine.h"

namespace ringside {
namespace {
// A reference that yields no object is skipped, so a scene may leave a panel out.
void Show(const Ref<GameObject>& object, bool visible) {
  if (GameObject* o = object.Get()) o->SetActive(visible);
}
}  // namespace

void GamePlayTestController::Bind(TypeBuilder<GamePlayTestController>& b) {
  b.Field("pasuePannel", &GamePlayTestController::pasuePannel);
  b.Field("gameOverPannel", &GamePlayTestController::gameOverPannel);
  b.Field("gameSuccessPannel", &GamePlayTestController::gameSuccessPannel);
  b.Field("gameOn", &GamePlayTestController::gameOn);
  b.Field("lodingPannel", &GamePlayTestController::lodingPannel);
  b.Operation("btnPause", &GamePlayTestController::btnPause);
  b.Operation("btnGameOver", &GamePlayTestController::btnGameOver);
  b.Operation("btnGameSuccess", &GamePlayTestController::btnGameSuccess);
  b.Operation("btnBack", &GamePlayTestController::btnBack);
  b.Operation("btnBackMainMenu", &GamePlayTestController::btnBackMainMenu);
}

void GamePlayTestController::btnPause() {
  Show(pasuePannel, true);
  Show(gameOn, false);
}

void GamePlayTestController::btnGameOver() {
  Show(gameOverPannel, true);
  Show(gameOn, false);
}

void GamePlayTestController::btnGameSuccess() {
  Show(gameSuccessPannel, true);
  Show(gameOn, false);
}

void GamePlayTestController::btnBack() {
  // All three panels are hidden because no record is kept of which one was opened.
  HidePanels();
  Show(gameOn, true);
}

void GamePlayTestController::btnBackMainMenu() {
  HidePanels();
  engine().LoadScene(kMainMenuBuildIndex);
}

void GamePlayTestController::HidePanels() {
  Show(gameOverPannel, false);
  Show(gameSuccessPannel, false);
  Show(pasuePannel, false);
}

RINGSIDE_REGISTER_COMPONENT(GamePlayTestController)

}  // namespace ringside
