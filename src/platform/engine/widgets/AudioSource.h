#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// Plays clips; what it plays is recorded in the engine audio log.
class AudioSource : public Component {
 public:
  std::string clip;
  float volume = 1.0f;
  static void Bind(TypeBuilder<AudioSource>& b) {
    b.Field("clip", &AudioSource::clip).Field("volume", &AudioSource::volume);
    b.Operation("PlayOneShot", &AudioSource::PlayOneShot);
  }
  void PlayOneShot(std::string clipName, float volumeScale);
  std::string lastPlayed;
  float lastVolume = 0.0f;
  int playCount = 0;
};

}  // namespace ringside
