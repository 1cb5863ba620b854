#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/engine/EngineAll.h"
#include "platform/prefs/PrefStore.h"

namespace ringside::testing {

// A bare engine over the shipped content (no scene loaded, no framework) with an
// in-memory store, and an owner component for the framework piece under test.
class RoomFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* content = std::getenv("RINGSIDE_CONTENT");
    EngineConfig config;
    config.contentDir = content ? content : "content";
    engine = std::make_unique<Engine>(config, Settings{}, device);
    engine->MakeCurrent();
    engine->services().Provide<PrefStore>(std::make_shared<PrefStore>());
    owner = engine->CreateObject("Owner")->AddComponent<Canvas>();
  }

  Prefab Template(const std::string& name) const {
    return Prefab{Ref<GameObject>(engine->PrefabTemplate(name)), name};
  }
  std::string LastLog() const {
    const auto entries = engine->log().EntriesFrom(0);
    return entries.empty() ? std::string() : entries.back().text;
  }

  Device device;
  std::unique_ptr<Engine> engine;
  Component* owner = nullptr;
};

}  // namespace ringside::testing
