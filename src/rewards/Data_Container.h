#pragma once

#include "platform/engine/EngineAll.h"

namespace ringside {

// Holds the one reward grant that every ad network's completed rewarded video reaches.
// Survives scene loads.
class Data_Container : public Component {
 public:
  static void Bind(TypeBuilder<Data_Container>& b);

  void Start() override;
  // Counts the video toward the tier selected last, through the store of the current
  // scene. Main thread only: networks hand their reports over first.
  static void RewardedAdWatched();
};

}  // namespace ringside
