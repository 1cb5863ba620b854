#pragma once

#include "platform/scenes/SceneLoading.h"

namespace ringside {

class Engine;

// Loads scenes of the build by name through the engine.
class EngineSceneLoading : public SceneLoading {
 public:
  explicit EngineSceneLoading(Engine& engine) : engine_(engine) {}
  void LoadScene(std::string_view sceneName) override;

 private:
  Engine& engine_;
};

}  // namespace ringside
