#pragma once

#include <string_view>

namespace ringside {

// Where the game is heard. The engine's audio log records every clip the game plays and
// hands it on to the output a host gave it (the window's mixer); without one the game is
// silent. Clips are asset names; the output finds their files. Called on the main thread.
class AudioOutput {
 public:
  // The player's music and sound settings, as the options screen sets them. Volumes go
  // from 0 to 1; a switch that is off stops what it covers at once.
  struct Levels {
    bool musicOn = true;
    float music = 1.0f;
    bool soundOn = true;
    float sound = 1.0f;
    friend bool operator==(const Levels&, const Levels&) = default;
  };

  virtual ~AudioOutput() = default;

  // Loops `clip` as the music; the music already playing goes on when it is the same.
  virtual void PlayMusic(std::string_view clip) = 0;
  virtual void StopMusic() = 0;
  // One effect or voice, at `volume` (0 to 1) of the sound level.
  virtual void PlaySound(std::string_view clip, float volume) = 0;
  virtual void StopSounds() = 0;
  // Takes effect at once, on what plays now too.
  virtual void SetLevels(const Levels& levels) = 0;
};

}  // namespace ringside
