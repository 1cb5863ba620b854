/*
 * Fills a settings menu from the framework and passes each change the player makes back to it.
 * Awake attaches the handlers once, and OnShow then loads the current values on every showing. The
 * handlers share the visible_ flag: OnShow raises it, OnHide lowers it, and a handler called in
 * between the showings returns without touching a setting. The framework stays the one holder of
 * the values, so labels and toggles are drawn from what it reports and not from a copy kept here.
 */
#include "screens/DefaultOptionsScreen.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "platform/engine/EngineAll.h"
#include "platform/framework/DifficultySetting.h"
#include "platform/framework/FightFramework.h"

namespace ringside {

namespace {

// The engine's text form of a component: its object's name and its type.
std::string TextForm(const Component& component) {
  // A component without type information still gets a readable line, with "Component" in the
  // brackets.
  const std::string type = component.typeInfo() ? component.typeInfo()->name : "Component";
  return component.gameObject().name() + " (" + type + ")";
}

}  // namespace

void DefaultOptionsScreen::Bind(TypeBuilder<DefaultOptionsScreen>& b) {
  using Self = DefaultOptionsScreen;
  // The parent type is named first; the fields and operations below are only those this class adds
  // or overrides.
  b.Base<OptionsScreen>();
  b.Field("selectSound", &Self::selectSound)
      .Field("cancelSound", &Self::cancelSound)
      .Field("moveCursorSound", &Self::moveCursorSound)
      .Field("onLoadSound", &Self::onLoadSound)
      .Field("music", &Self::music)
      .Field("musicToggle", &Self::musicToggle)
      .Field("musicSlider", &Self::musicSlider)
      .Field("soundToggle", &Self::soundToggle)
      .Field("soundSlider", &Self::soundSlider)
      .Field("difficultySlider", &Self::difficultySlider)
      .Field("difficultyName", &Self::difficultyName)
      .Field("difficultyNames", &Self::difficultyNames)
      .Field("aiEngineName", &Self::aiEngineName)
      .Field("debugModeToggle", &Self::debugModeToggle)
      .Field("changeControlsButton", &Self::changeControlsButton)
      .Field("cancelButton", &Self::cancelButton)
      .Field("sliderSpeed", &Self::sliderSpeed)
      .Field("stopPreviousSoundEffectsOnLoad", &Self::stopPreviousSoundEffectsOnLoad)
      .Field("delayBeforePlayingMusic", &Self::delayBeforePlayingMusic)
      .Field("makerControls", &Self::makerControls);
  b.Operation("OnMusicToggleChanged", &Self::OnMusicToggleChanged)
      .Operation("OnMusicSliderChanged", &Self::OnMusicSliderChanged)
      .Operation("OnSoundToggleChanged", &Self::OnSoundToggleChanged)
      .Operation("OnSoundSliderChanged", &Self::OnSoundSliderChanged)
      .Operation("OnDifficultySliderChanged", &Self::OnDifficultySliderChanged)
      .Operation("OnDebugModeToggleChanged", &Self::OnDebugModeToggleChanged)
      .Operation("ToggleAIEngine", &Self::ToggleAIEngine);
}

void DefaultOptionsScreen::Awake() {
  // The handlers capture this copy; the controls belong to its tree and go with it.
  if (Toggle* toggle = musicToggle.Get())
    toggle->onValueChanged = [this](bool on) { OnMusicToggleChanged(on); };
  if (Slider* slider = musicSlider.Get())
    slider->onValueChanged = [this](float v) { OnMusicSliderChanged(v); };
  if (Toggle* toggle = soundToggle.Get())
    toggle->onValueChanged = [this](bool on) { OnSoundToggleChanged(on); };
  if (Slider* slider = soundSlider.Get())
    slider->onValueChanged = [this](float v) { OnSoundSliderChanged(v); };
  if (Slider* slider = difficultySlider.Get())
    slider->onValueChanged = [this](float v) { OnDifficultySliderChanged(v); };
  if (Toggle* toggle = debugModeToggle.Get())
    toggle->onValueChanged = [this](bool on) { OnDebugModeToggleChanged(on); };
}

void DefaultOptionsScreen::DoFixedUpdate() {
  // The base step runs first, then navigation is polled once per fixed step. The cancel action is
  // passed in as a callback, so leaving by key or pad ends in GoToMainMenuScreen.
  OptionsScreen::DoFixedUpdate();
  DefaultNavigationSystem(
      selectSound, moveCursorSound, [this] { GoToMainMenuScreen(); }, cancelSound);
}

void DefaultOptionsScreen::OnShow() {
  OptionsScreen::OnShow();
  // From here the handlers act on changes, so everything below has to set controls through the
  // WithoutNotify calls. Using the plain setters would write the values straight back to the
  // framework.
  visible_ = true;

  // A missing setting counts as false, which hides the controls. This comes before the framework
  // check, so they are hidden even when there is no framework to read from.
  const bool maker = engine().settings().Get<bool>("maker.options", false);
  for (const Ref<GameObject>& control : makerControls)
    if (GameObject* object = control.Get()) object->SetActive(maker);

  FightFramework* fw = framework();
  if (!fw) return;

  ScheduleShowSounds(music, stopPreviousSoundEffectsOnLoad, onLoadSound, delayBeforePlayingMusic);

  // Filling the controls is not a change by the player: no handler runs.
  if (Toggle* toggle = musicToggle.Get()) toggle->SetIsOnWithoutNotify(fw->GetMusic());
  if (Slider* slider = musicSlider.Get()) slider->SetValueWithoutNotify(fw->GetMusicVolume());
  if (Toggle* toggle = soundToggle.Get()) toggle->SetIsOnWithoutNotify(fw->GetSoundFX());
  if (Slider* slider = soundSlider.Get()) slider->SetValueWithoutNotify(fw->GetSoundFXVolume());

  if (Slider* slider = difficultySlider.Get()) {
    engine().log().Info("dif" + TextForm(*slider));
    // The slider's value is a position in the framework's difficulty list: five settings give the
    // range 0 to 4 in whole steps. The range is set before the value, so the current index is
    // placed on the scale of the present list.
    const auto count = static_cast<float>(fw->GetDifficultySettings().size());
    slider->minValue = 0.0f;
    slider->maxValue = count - 1.0f;
    slider->wholeNumbers = true;
    slider->SetValueWithoutNotify(static_cast<float>(fw->GetDifficultyIndex()));
  }

  ShowDifficultyName(fw->GetDifficulty());
  UpdateAIEngineName();
  if (Toggle* toggle = debugModeToggle.Get()) toggle->SetIsOnWithoutNotify(fw->GetDebugMode());
  // Both conditions are evaluated at every showing, and the button is switched off as well as on,
  // so a change of input manager shows up the next time the screen opens.
  if (Button* button = changeControlsButton.Get())
    button->gameObject().SetActive(fw->IsAlternativeInputAddonInstalled() &&
                                   fw->GetInputManager() == InputManagerType::Alternative);

  // Comes last, when the maker controls and the controls button already have their final active
  // state.
  HighlightFirstOption();
}

void DefaultOptionsScreen::OnHide() {
  // Lowered before the base class hides the screen, so a control that reports a change during the
  // hiding alters no setting.
  visible_ = false;
  OptionsScreen::OnHide();
}

void DefaultOptionsScreen::OnMusicToggleChanged(bool on) {
  if (!visible_) return;
  SetMusic(on);
  // The toggle is set to what the framework now holds, which need not be what was pressed. Doing
  // it without notification keeps this handler from calling itself.
  if (FightFramework* fw = framework())
    if (Toggle* toggle = musicToggle.Get()) toggle->SetIsOnWithoutNotify(fw->GetMusic());
}

void DefaultOptionsScreen::OnMusicSliderChanged(float volume) {
  if (!visible_) return;
  SetMusicVolume(volume);
}

void DefaultOptionsScreen::OnSoundToggleChanged(bool on) {
  if (!visible_) return;
  SetSoundFX(on);
  if (FightFramework* fw = framework())
    if (Toggle* toggle = soundToggle.Get()) toggle->SetIsOnWithoutNotify(fw->GetSoundFX());
}

void DefaultOptionsScreen::OnSoundSliderChanged(float volume) {
  if (!visible_) return;
  SetSoundFXVolume(volume);
}

void DefaultOptionsScreen::OnDifficultySliderChanged(float value) {
  if (!visible_) return;
  engine().log().Info(fmt::format("ai{}", value));
  FightFramework* fw = framework();
  if (!fw) return;
  const auto& settings = fw->GetDifficultySettings();
  // Rounds to the nearest position, halves away from zero: 1.6 selects entry 2, while -0.5 becomes
  // -1 and is refused below.
  const long position = std::lround(value);
  // A value off the list (an empty list, a slider set up by hand) selects nothing.
  if (position < 0 || position >= static_cast<long>(settings.size())) return;
  const DifficultySetting& setting = settings[static_cast<std::size_t>(position)];
  fw->SetAIDifficulty(setting);
  // Moves the handle onto the entry really chosen, so a value of 1.6 leaves it at 2. No
  // notification is sent, or the handler would run again.
  if (Slider* slider = difficultySlider.Get())
    slider->SetValueWithoutNotify(static_cast<float>(position));
  ShowDifficultyName(setting.difficultyLevel);
}

void DefaultOptionsScreen::OnDebugModeToggleChanged(bool on) {
  if (!visible_) return;
  SetDebugMode(on);
}

void DefaultOptionsScreen::ToggleAIEngine() {
  if (!visible_) return;
  // The qualified call reaches the base class's switch; the label is refreshed afterwards because
  // it reads the engine now in force.
  OptionsScreen::ToggleAIEngine();
  UpdateAIEngineName();
}

void DefaultOptionsScreen::ShowDifficultyName(DifficultyLevel level) {
  Text* label = difficultyName.Get();
  if (!label) return;
  // The names are indexed by the level's enum value, not by its position in the settings list, so
  // reordering that list does not disturb them. With three names, a level of value 3 falls back to
  // its identifier, as does a level whose name is empty.
  const auto at = static_cast<std::size_t>(level);
  if (at < difficultyNames.size() && !difficultyNames[at].empty())
    label->SetText(difficultyNames[at]);
  else
    label->SetText(std::string(DifficultyLevelName(level)));
}

void DefaultOptionsScreen::UpdateAIEngineName() {
  FightFramework* fw = framework();
  Text* label = aiEngineName.Get();
  if (!fw || !label) return;
  // Two labels cover the choice: whatever is not RandomAI reads "Fuzzy".
  label->SetText(fw->GetAIEngine() == AIEngine::RandomAI ? "Random" : "Fuzzy");
}

RINGSIDE_REGISTER_COMPONENT(DefaultOptionsScreen)

}  // namespace ringside
