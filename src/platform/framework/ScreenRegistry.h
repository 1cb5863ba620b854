#pragma once

#include <algorithm>
#include <cmath>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/Vector.h"
#include "platform/framework/StructCodec.h"

namespace ringside {

// How the screens' canvas scales with the device's screen.
struct CanvasScalingSettings {
  using IsFieldStruct = CanvasScalingSettings;
  Vector2 referenceResolution{1920.0f, 1080.0f};
  float matchWidthOrHeight = 0.5f;  // 0 width .. 1 height
  float referencePixelsPerUnit = 100.0f;

  // Canvas units to screen pixels for a screen of that size: the reference resolution
  // scaled to the screen's width, its height, or in between (by matchWidthOrHeight, on a
  // logarithmic scale), the same factor on both axes.
  float ScaleFor(float width, float height) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || width <= 0 || height <= 0)
      return 1.0f;
    const float byWidth = std::log2(width / referenceResolution.x);
    const float byHeight = std::log2(height / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
  }

  template <class V>
  static void Members(V& v) {
    v("referenceResolution", &CanvasScalingSettings::referenceResolution);
    v("matchWidthOrHeight", &CanvasScalingSettings::matchWidthOrHeight);
    v("referencePixelsPerUnit", &CanvasScalingSettings::referencePixelsPerUnit);
  }
};

// The framework's screen registry, set up with the game scene: one template per screen
// kind. An empty slot is a screen the game does not have; opening it writes an error.
// A game screen replaces a framework screen by putting its own template in the slot.
struct ScreenRegistry {
  using IsFieldStruct = ScreenRegistry;
  bool hasGauge = true;
  float defaultFadeDuration = 2.0f;  // seconds; half out to black, half back in
  bool canvasScaling = true;
  CanvasScalingSettings canvasScalingSettings;

  Prefab introScreen;
  Prefab mainMenuScreen;
  Prefab optionsScreen;
  Prefab creditsScreen;
  Prefab pauseScreen;
  Prefab characterSelectionScreen;
  Prefab levelSelectionScreen;  // the game's own screen, between fighter and stage selection
  Prefab stageSelectionScreen;
  Prefab loadingBattleScreen;
  Prefab battleHudScreen;
  Prefab storyModeContinueScreen;
  Prefab storyModeGameOverScreen;
  Prefab storyModeCongratulationsScreen;
  Prefab versusModeScreen;
  Prefab versusModeAfterBattleScreen;
  Prefab connectionLostScreen;
  Prefab hostGameScreen;
  Prefab joinGameScreen;
  Prefab networkGameScreen;

  template <class V>
  static void Members(V& v) {
    v("hasGauge", &ScreenRegistry::hasGauge);
    v("defaultFadeDuration", &ScreenRegistry::defaultFadeDuration);
    v("canvasScaling", &ScreenRegistry::canvasScaling);
    v("canvasScalingSettings", &ScreenRegistry::canvasScalingSettings);
    v("introScreen", &ScreenRegistry::introScreen);
    v("mainMenuScreen", &ScreenRegistry::mainMenuScreen);
    v("optionsScreen", &ScreenRegistry::optionsScreen);
    v("creditsScreen", &ScreenRegistry::creditsScreen);
    v("pauseScreen", &ScreenRegistry::pauseScreen);
    v("characterSelectionScreen", &ScreenRegistry::characterSelectionScreen);
    v("levelSelectionScreen", &ScreenRegistry::levelSelectionScreen);
    v("stageSelectionScreen", &ScreenRegistry::stageSelectionScreen);
    v("loadingBattleScreen", &ScreenRegistry::loadingBattleScreen);
    v("battleHudScreen", &ScreenRegistry::battleHudScreen);
    v("storyModeContinueScreen", &ScreenRegistry::storyModeContinueScreen);
    v("storyModeGameOverScreen", &ScreenRegistry::storyModeGameOverScreen);
    v("storyModeCongratulationsScreen", &ScreenRegistry::storyModeCongratulationsScreen);
    v("versusModeScreen", &ScreenRegistry::versusModeScreen);
    v("versusModeAfterBattleScreen", &ScreenRegistry::versusModeAfterBattleScreen);
    v("connectionLostScreen", &ScreenRegistry::connectionLostScreen);
    v("hostGameScreen", &ScreenRegistry::hostGameScreen);
    v("joinGameScreen", &ScreenRegistry::joinGameScreen);
    v("networkGameScreen", &ScreenRegistry::networkGameScreen);
  }
};

}  // namespace ringside
