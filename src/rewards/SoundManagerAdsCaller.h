#pragma once

#include <string>

#include "platform/engine/EngineAll.h"

namespace ringside {

// The button sounds of the store and the other ad panels.
class SoundManagerAdsCaller : public Component {
 public:
  static void Bind(TypeBuilder<SoundManagerAdsCaller>& b);

  Ref<AudioSource> btnSoundSource;
  std::string btnSoundClip;
  std::string btnSoundClip2;
  Ref<AudioSource> bgSoundSource;  // no operation plays on it

  void btnClickSound();
  void btnGOSound();
};

}  // namespace ringside
