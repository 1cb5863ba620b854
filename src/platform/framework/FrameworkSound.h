#pragma once

#include <string>

namespace ringside {

class Component;
struct FrameworkSettings;

// The framework's music and sound effects, fire and forget, heard as the settings allow:
// music while it is switched on, sounds while sound effects are on and loud enough. The
// music last asked for is remembered, so switching music back on plays it again. The
// settings' volumes and switches are handed to the engine's audio, which a host hears.
class FrameworkSound {
 public:
  FrameworkSound(const Component& owner, const FrameworkSettings& settings)
      : owner_(owner), settings_(settings) {}

  void PlayMusic(const std::string& clip);
  void StopMusic();
  void PlaySound(const std::string& clip, float volume);
  void StopSounds();
  // Music has been switched back on: the music last asked for plays again.
  void ResumeMusic();
  // The settings have changed (or were loaded): what plays follows them at once.
  void ApplyLevels();

 private:
  const Component& owner_;
  const FrameworkSettings& settings_;
  std::string lastMusic_;
};

}  // namespace ringside
