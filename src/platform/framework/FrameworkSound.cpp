/*
 * Turns requests to play or stop into time-stamped entries in the engine's audio log. The settings
 * are held by reference and read at each request, so a switch changed elsewhere governs the next
 * call.
 */
#include "platform/framework/FrameworkSound.h"

#include "platform/engine/Engine.h"
#include "platform/framework/FrameworkSettings.h"

namespace ringside {

void FrameworkSound::PlayMusic(const std::string& clip) {
  if (clip.empty()) return;
  // Remembered even while music is off, so that ResumeMusic has a clip to start later.
  lastMusic_ = clip;
  Engine& e = owner_.engine();
  if (settings_.music) e.audio().Record(AudioLog::Kind::Music, clip, e.time());
}

void FrameworkSound::PlaySound(const std::string& clip, float volume) {
  if (clip.empty() || !settings_.soundFX || volume <= 0) return;
  Engine& e = owner_.engine();
  e.audio().Record(AudioLog::Kind::Sound, clip, e.time(), volume);
}

void FrameworkSound::StopMusic() {
  // Forgetting the clip keeps a later ResumeMusic from restarting music that was stopped on
  // purpose.
  lastMusic_.clear();
  Engine& e = owner_.engine();
  e.audio().Record(AudioLog::Kind::StopMusic, {}, e.time());
}

void FrameworkSound::StopSounds() {
  Engine& e = owner_.engine();
  e.audio().Record(AudioLog::Kind::StopAll, {}, e.time());
}

void FrameworkSound::ResumeMusic() {
  if (lastMusic_.empty()) return;
  Engine& e = owner_.engine();
  e.audio().Record(AudioLog::Kind::Music, lastMusic_, e.time());
}

void FrameworkSound::ApplyLevels() {
  owner_.engine().audio().SetLevels(
      {settings_.music, settings_.musicVolume, settings_.soundFX, settings_.soundFXVolume});
}

}  // namespace ringside
