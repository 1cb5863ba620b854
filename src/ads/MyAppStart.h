#pragma once

#include <string>

#include "platform/engine/EngineAll.h"

namespace ringside {

// A self-contained start of the mediation SDK, without the manager.
class MyAppStart : public Component {
 public:
  static void Bind(TypeBuilder<MyAppStart>& b);
  static std::string& appKey();  // a secret: never logged
  static void ResetForApplicationStart();

  void Start() override;
  void OnApplicationPause(bool paused) override;
};

}  // namespace ringside
