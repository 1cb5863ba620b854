#include "platform/engine/widgets/AudioSource.h"

#include "platform/engine/Engine.h"

namespace ringside {

void AudioSource::PlayOneShot(std::string clipName, float volumeScale) {
  lastPlayed = clipName;
  lastVolume = volumeScale;
  ++playCount;
  engine().audio().Record(AudioLog::Kind::OneShot, std::move(clipName), engine().time());
}

RINGSIDE_REGISTER_COMPONENT(AudioSource)

}  // namespace ringside
