/*
 * Plays music and sounds while the settings change underneath, then compares the engine's audio
 * log with the exact list expected. The sound object follows later edits to the settings it was
 * given, and it remembers the last music asked for even while music is off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RoomFixture.h"
#include "platform/framework/FrameworkSettings.h"
#include "platform/framework/FrameworkSound.h"

namespace ringside::testing {
namespace {

class FrameworkSoundTest : public RoomFixture {
 protected:
  std::vector<std::string> Heard() const {
    std::vector<std::string> heard;
    for (const AudioLog::Entry& e : engine->audio().Entries())
      heard.push_back(e.kind == AudioLog::Kind::Music   ? "music " + e.clip
                      : e.kind == AudioLog::Kind::Sound ? "sound " + e.clip
                                                        : std::string("stop all"));
    return heard;
  }
};

TEST_F(FrameworkSoundTest, WhatIsHeardFollowsTheSettingsAndMusicComesBack) {
  FrameworkSettings settings;
  FrameworkSound sound(*owner, settings);
  sound.PlayMusic("menu");
  sound.PlaySound("click", 1.0f);
  // Neither a volume of zero nor an empty clip name leaves an entry in the log.
  sound.PlaySound("quiet", 0.0f);
  sound.PlaySound("", 1.0f);
  settings.music = false;
  settings.soundFX = false;
  sound.PlayMusic("battle");  // not heard, but remembered
  sound.PlaySound("hit", 1.0f);
  sound.StopSounds();
  settings.music = true;
  sound.ResumeMusic();
  // Stopping adds no entry but forgets the clip, which is why the resume after it stays silent.
  sound.StopMusic();
  sound.ResumeMusic();  // nothing asked for since
  const std::vector<std::string> expected = {"music menu", "sound click", "stop all",
                                             "music battle"};
  EXPECT_EQ(Heard(), expected);
}

}  // namespace
}  // namespace ringside::testing
