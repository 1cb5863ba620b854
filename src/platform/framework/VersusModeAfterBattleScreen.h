#pragma once

#include <vector>

#include "platform/engine/Ref.h"
#include "platform/framework/FrameworkScreen.h"

namespace ringside {

class Text;

// After a versus battle: who won, then the same battle again, new choices, or the menu.
// After a network battle: a rematch (once both players asked for it) or the way back to
// the network screen; the controls the scene lists as local-only are hidden then, those
// listed as network-only shown, and the status text (if set) says when it waits for the
// other player.
class VersusModeAfterBattleScreen : public FrameworkScreen {
 public:
  Ref<Text> winnerText;  // the battle's victory text for the winner; may be empty
  std::vector<Ref<GameObject>> localOnly;
  std::vector<Ref<GameObject>> networkOnly;
  Ref<Text> status;

  static void Bind(TypeBuilder<VersusModeAfterBattleScreen>& b);
  void OnShow() override;
  void DoFixedUpdate() override;
  // The same fighters on the same stage.
  virtual void RepeatBattle();
  // New fighters.
  virtual void GoToCharacterSelectionScreen();
  // A new stage.
  virtual void GoToStageSelectionScreen();
  // Opens the main menu with the default fade.
  virtual void GoToMainMenuScreen();
  // Leaves the network game for the network-game screen.
  virtual void GoToNetworkGameScreen();

 private:
  bool Network() const;
};

}  // namespace ringside
