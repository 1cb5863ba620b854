#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AudioOutput.h"

namespace ringside::testing {

// An output that writes down what it is told, as words ("music menu", "sound hit 0.5",
// "levels on 0.25 off 1"...).
class RecordingAudioOutput : public AudioOutput {
 public:
  void PlayMusic(std::string_view clip) override { calls.push_back("music " + std::string(clip)); }
  void StopMusic() override { calls.push_back("stopmusic"); }
  void PlaySound(std::string_view clip, float volume) override {
    char text[64];
    std::snprintf(text, sizeof text, " %g", volume);
    calls.push_back("sound " + std::string(clip) + text);
  }
  void StopSounds() override { calls.push_back("stopall"); }
  void SetLevels(const Levels& levels) override {
    char text[64];
    std::snprintf(text, sizeof text, "levels %s %g %s %g", levels.musicOn ? "on" : "off",
                  levels.music, levels.soundOn ? "on" : "off", levels.sound);
    calls.push_back(text);
  }

  std::vector<std::string> calls;
};

}  // namespace ringside::testing
