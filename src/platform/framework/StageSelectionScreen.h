#pragma once

#include <string>

#include "platform/engine/widgets/Image.h"
#include "platform/engine/widgets/Text.h"
#include "platform/framework/FrameworkScreen.h"

namespace ringside {

// The stage selection: it opens on the stage chosen last (the first stage before any),
// the local player moves through the stages with horizontal presses (wrapping), confirms
// one (the loading screen follows after the delay) or cancels back to the fighter
// selection. Every call that sets the hover index first logs the requested
// index in decimal.
class StageSelectionScreen : public FrameworkScreen {
 public:
  std::string selectSound;
  std::string cancelSound;
  std::string moveCursorSound;
  Ref<Text> stageName;    // the hovered stage's name; may be empty
  Ref<Image> screenshot;  // the hovered stage's screenshot; may be empty

  static constexpr double kTransitionDelay = 0.8;  // seconds of synchronized time

  static void Bind(TypeBuilder<StageSelectionScreen>& b);

  virtual int GetHoverIndex() const { return stageHoverIndex; }
  virtual void SetHoverIndex(int stageIndex);
  virtual void OnStageSelectionAllowed(int stageIndex);
  // Closing; after the delay the loading screen.
  virtual void GoToNextScreen();
  // Closing; after the delay the fighter selection.
  virtual void GoToPreviousScreen();
  void TrySelectStage();
  void TrySelectStage(int stageIndex);
  void MoveCursorLeft();
  void MoveCursorRight();

  void DoFixedUpdate() override;
  void OnShow() override;

 protected:
  int stageHoverIndex = 0;
};

}  // namespace ringside
