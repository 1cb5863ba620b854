/*
 * Logs each one-shot clip and remembers the latest one.
 */
#include "platform/engine/widgets/AudioSource.h"

#include "platform/engine/Engine.h"

namespace ringside {

void AudioSource::PlayOneShot(std::string clipName, float volumeScale) {
  // Must precede the move below, which leaves clipName unspecified.
  engine().audio().Record(AudioLog::Kind::OneShot, clipName, engine().time());
  lastPlayed = std::move(clipName);
  lastVolume = volumeScale;
  ++playCount;
}

RINGSIDE_REGISTER_COMPONENT(AudioSource)

}  // namespace ringside
