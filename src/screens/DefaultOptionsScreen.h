#pragma once

#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/framework/DifficultySetting.h"
#include "platform/framework/OptionsScreen.h"

namespace ringside {

class Button;
class Slider;
class Text;
class Toggle;

// The game's options screen. Every control shows and changes one of the framework's
// settings (the framework stores them under its own keys; this screen writes no game
// key). The change handlers are bound to the controls' onValueChanged when the copy is
// made and do nothing until the screen is shown. The AI engine and debug mode are a maker's
// settings: their controls are shown only where the settings ask for them.
class DefaultOptionsScreen : public OptionsScreen {
 public:
  std::string selectSound;
  std::string cancelSound;
  std::string moveCursorSound;
  std::string onLoadSound;
  std::string music;
  Ref<Toggle> musicToggle;
  Ref<Slider> musicSlider;
  Ref<Toggle> soundToggle;
  Ref<Slider> soundSlider;
  Ref<Slider> difficultySlider;
  Ref<Text> difficultyName;
  // What the player reads for each difficulty level, weakest first; a level with no name
  // here shows its identifier.
  std::vector<std::string> difficultyNames;
  Ref<Text> aiEngineName;
  Ref<Toggle> debugModeToggle;
  Ref<Button> changeControlsButton;
  Ref<Button> cancelButton;
  float sliderSpeed = 0.1f;
  bool stopPreviousSoundEffectsOnLoad = false;
  float delayBeforePlayingMusic = 0.1f;
  // The developer's controls (the AI engine's switch, debug mode and what goes with them):
  // on the screen only for a maker (the settings' maker.options), hidden from players.
  std::vector<Ref<GameObject>> makerControls;

  static void Bind(TypeBuilder<DefaultOptionsScreen>& b);

  void Awake() override;
  void DoFixedUpdate() override;
  void OnShow() override;
  void OnHide() override;

  // The change handlers of the controls.
  virtual void OnMusicToggleChanged(bool on);
  virtual void OnMusicSliderChanged(float volume);
  virtual void OnSoundToggleChanged(bool on);
  virtual void OnSoundSliderChanged(float volume);
  virtual void OnDifficultySliderChanged(float value);
  virtual void OnDebugModeToggleChanged(bool on);
  // The engine switch's button: random and fuzzy in turn, label refreshed.
  void ToggleAIEngine() override;

  bool visible() const { return visible_; }

 private:
  void UpdateAIEngineName();
  void ShowDifficultyName(DifficultyLevel level);

  bool visible_ = false;
};

}  // namespace ringside
