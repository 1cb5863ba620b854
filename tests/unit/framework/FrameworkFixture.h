#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/engine/EngineAll.h"
#include "platform/engine/StaticState.h"
#include "platform/framework/FightFramework.h"
#include "platform/framework/FrameworkScreen.h"
#include "platform/prefs/PrefStore.h"

namespace ringside::testing {

// An engine over the shipped content with the game scene loaded and an in-memory store.
class FrameworkFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* content = std::getenv("RINGSIDE_CONTENT");
    contentDir = content ? content : "content";
    EngineConfig config;
    config.contentDir = contentDir;
    config.buildScenes = {"Boot", "Game"};
    engine = std::make_unique<Engine>(config, Settings{}, device);
    engine->services().Provide<PrefStore>(std::make_shared<PrefStore>());
    StaticState::ResetAll();
    engine->LoadScene("Game");
    framework = FightFramework::Instance();
    ASSERT_NE(framework, nullptr);
    // The framework's own menu: the game's menu adds music and look-ups of its own.
    framework->screens.mainMenuScreen =
        Prefab{Ref<GameObject>(engine->PrefabTemplate("MainMenuScreen")), "MainMenuScreen"};
  }

  std::string CurrentScreen() const {
    FrameworkScreen* screen = framework->GetCurrentScreen();
    return screen && screen->typeInfo() ? screen->typeInfo()->name : "none";
  }

  std::string contentDir;
  Device device;
  std::unique_ptr<Engine> engine;
  FightFramework* framework = nullptr;
};

}  // namespace ringside::testing
