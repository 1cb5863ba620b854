// The window's sound over SDL's dummy driver (a device heard nowhere, mixing in real time):
// what a player would hear go wrong: clips piling up, music starting over, sound that goes
// on after it was switched off, a device lost for good.
#ifdef RINGSIDE_HAS_WINDOW

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/engine/Log.h"
#include "window/SdlSound.h"

namespace ringside {
namespace {

std::string SoundsDir() {
  const char* content = std::getenv("RINGSIDE_CONTENT");
  return std::string(content ? content : "content") + "/sounds";
}

std::size_t Warnings(const Log& log) {
  std::size_t warnings = 0;
  for (const LogEntry& entry : log.EntriesFrom(0)) warnings += entry.level == LogLevel::Warning;
  return warnings;
}

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

class SdlSoundTest : public ::testing::Test {
 protected:
  SdlSoundTest() : sound(SoundsDir(), log, true) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");  // SDL_AUDIODRIVER still wins
  }
  void SetUp() override { ASSERT_TRUE(sound.Open()) << log.EntriesFrom(0).at(0).text; }

  Log log;
  SdlSound sound;
};

TEST_F(SdlSoundTest, AClipAskedForEveryFrameNeverPilesUp) {
  // A second of frames, each asking for the same effect of almost a second.
  int most = 0;
  for (int frame = 0; frame < 60; ++frame) {
    sound.PlaySound("menu_load", 1.0f);
    most = std::max(most, sound.Playing("menu_load"));
    Sleep(16);
  }
  EXPECT_EQ(most, 2) << "started again, but never more than two at once";
  // Voices speak one at a time: a new line cuts the one before.
  sound.PlaySound("announcer_first_hit", 1.0f);
  sound.PlaySound("announcer_combo", 1.0f);
  EXPECT_EQ(sound.Playing("announcer_first_hit"), 0);
  EXPECT_EQ(sound.Playing("announcer_combo"), 1);
}

TEST_F(SdlSoundTest, TheSameMusicGoesOnAndSwitchesStopWhatTheyCover) {
  sound.PlayMusic("menu_music");
  Sleep(400);
  sound.PlayMusic("menu_music");  // the options screen asks for the menu's music again
  EXPECT_GT(sound.MusicSeconds(), 0.1) << "not started over";
  sound.SetLevels({true, 0.0f, true, 1.0f});
  EXPECT_GT(sound.MusicSeconds(), 0.1) << "at volume 0 the music goes on, unheard";

  sound.PlaySound("menu_load", 1.0f);
  sound.SetLevels({false, 1.0f, false, 1.0f});
  EXPECT_LT(sound.MusicSeconds(), 0) << "music switched off stops";
  EXPECT_EQ(sound.Playing("menu_load"), 0) << "sound switched off stops what plays";
  sound.PlayMusic("music_neon");
  sound.PlaySound("ui_move", 1.0f);
  EXPECT_LT(sound.MusicSeconds(), 0);
  EXPECT_EQ(sound.Playing("ui_move"), 0);
}

TEST_F(SdlSoundTest, AMissingFileIsSaidOnceAndALostDeviceComesBackWithItsMusic) {
  sound.PlaySound("no_such_clip", 1.0f);
  sound.PlaySound("no_such_clip", 1.0f);
  sound.PlayMusic("no_such_music");
  EXPECT_EQ(Warnings(log), 2u) << "one line for each name";

  sound.PlayMusic("music_temple");
  SDL_Event event{};
  event.type = SDL_AUDIODEVICEREMOVED;
  sound.HandleEvent(event);
  EXPECT_FALSE(sound.IsOpen());
  EXPECT_EQ(Warnings(log), 3u);
  sound.PlaySound("ui_move", 1.0f);  // nowhere to play: nothing happens
  sound.PlayMusic("music_neon");     // but it is what should play when the device is back
  event.type = SDL_AUDIODEVICEADDED;
  sound.HandleEvent(event);
  ASSERT_TRUE(sound.IsOpen());
  EXPECT_GE(sound.MusicSeconds(), 0) << "the music plays again";
  sound.PlaySound("ui_move", 1.0f);
  EXPECT_EQ(sound.Playing("ui_move"), 1);
}

}  // namespace
}  // namespace ringside

#endif  // RINGSIDE_HAS_WINDOW
