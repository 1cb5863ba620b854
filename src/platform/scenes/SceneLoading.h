#pragma once

#include <string_view>

namespace ringside {

// The scene-loading package: loads a scene by its name. A phone build may put a loading
// screen in front; the game only asks for the scene.
class SceneLoading {
 public:
  virtual ~SceneLoading() = default;
  virtual void LoadScene(std::string_view sceneName) = 0;
};

}  // namespace ringside
