#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "RoomFixture.h"
#include "platform/framework/FrameworkSettings.h"
#include "platform/framework/FrameworkSound.h"
#include "support/RecordingAudioOutput.h"

namespace ringside::testing {
namespace {

class FrameworkSoundTest : public RoomFixture {
 protected:
  std::vector<std::string> Heard() const {
    std::vector<std::string> heard;
    for (const AudioLog::Entry& e : engine->audio().Entries())
      heard.push_back(e.kind == AudioLog::Kind::Music       ? "music " + std::string(e.clip)
                      : e.kind == AudioLog::Kind::Sound     ? "sound " + std::string(e.clip)
                      : e.kind == AudioLog::Kind::StopMusic ? std::string("stop music")
                                                            : std::string("stop all"));
    return heard;
  }
};

TEST_F(FrameworkSoundTest, WhatIsHeardFollowsTheSettingsAndMusicComesBack) {
  FrameworkSettings settings;
  FrameworkSound sound(*owner, settings);
  sound.PlayMusic("menu");
  sound.PlaySound("click", 1.0f);
  sound.PlaySound("quiet", 0.0f);
  sound.PlaySound("", 1.0f);
  settings.music = false;
  settings.soundFX = false;
  sound.PlayMusic("battle");  // not heard, but remembered
  sound.PlaySound("hit", 1.0f);
  sound.StopSounds();
  settings.music = true;
  sound.ResumeMusic();
  sound.StopMusic();
  sound.ResumeMusic();  // nothing asked for since
  const std::vector<std::string> expected = {"music menu", "sound click", "stop all",
                                             "music battle", "stop music"};
  EXPECT_EQ(Heard(), expected);
}

using FrameworkSoundLevelsTest = FrameworkFixture;

// The options' settings are heard at once: a volume of 0 leaves the music playing unheard
// (raised, it is heard where it is), switched off it stops, and switched back on the music
// last asked for plays; sound effects off are not played at all.
TEST_F(FrameworkSoundLevelsTest, TheSettingsAreHeardAtOnce) {
  RecordingAudioOutput output;
  engine->audio().SetOutput(&output);
  output.calls.clear();
  framework->PlayMusic("music_neon");
  framework->SetMusicVolume(0.0f);
  framework->SetMusicVolume(0.5f);
  framework->SetMusic(false);
  framework->PlayMusic("music_temple");
  framework->SetMusic(true);
  framework->SetSoundFXVolume(0.25f);
  framework->PlaySound("ui_move", 0.5f);
  framework->SetSoundFX(false);
  framework->PlaySound("ui_move");
  engine->audio().SetOutput(nullptr);
  EXPECT_EQ(output.calls,
            (std::vector<std::string>{"music music_neon", "levels on 0 on 1", "levels on 0.5 on 1",
                                      "levels off 0.5 on 1", "levels on 0.5 on 1",
                                      "music music_temple", "levels on 0.5 on 0.25",
                                      "sound ui_move 0.5", "levels on 0.5 off 0.25"}));
}

}  // namespace
}  // namespace ringside::testing
