#include "platform/engine/widgets/AudioSource.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace ringside {

void AudioSource::PlayOneShot(std::string clipName, float volumeScale) {
  // Heard at the source's volume scaled by the call's, as the engine's sources are.
  engine().audio().Record(AudioLog::Kind::OneShot, clipName, engine().time(),
                          std::clamp(volume * volumeScale, 0.0f, 1.0f));
  lastPlayed = std::move(clipName);
  lastVolume = volumeScale;
  ++playCount;
}

RINGSIDE_REGISTER_COMPONENT(AudioSource)

}  // namespace ringside
