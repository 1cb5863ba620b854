#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/AudioOutput.h"

namespace ringside {

class Log;

// The game heard through SDL2_mixer. A clip is the file of its name in the sounds folder
// (`NAME.ogg`, or `NAME.wav`): music is streamed from it and looped, an effect is decoded
// the first time it plays and kept. Voices (clips named `announcer_...` or `voice_...`)
// speak one at a time on a channel of their own, a new line cutting the one before.
//
// No device is one warning and a silent game; a device that goes away is the same, and
// the sound comes back (with the music that should be playing) when one is added.
class SdlSound : public AudioOutput {
 public:
  struct Format {
    int rate = 0;
    int channels = 0;
    SDL_AudioFormat format = 0;
  };

  // `offscreen`: silent (no device is opened, nothing said) unless SDL_AUDIODRIVER, or
  // SDL's hint of that name, asks for a driver.
  SdlSound(std::string soundsDir, Log& log, bool offscreen);
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  // Opens the default audio device; false (after the warning) when there is none, or when
  // offscreen and no driver is asked for.
  bool Open();
  bool IsOpen() const { return open_; }
  // The device's samples, as they are written (signed 16 bits, interleaved).
  Format DeviceFormat() const { return {kRate, kChannels, AUDIO_S16SYS}; }
  // Audio devices coming and going; other events are ignored.
  void HandleEvent(const SDL_Event& event);
  // The application in the background, or a full-screen ad over it: everything holds, and
  // nothing new starts.
  void SetPaused(bool paused);

  // What plays now, for tests and a look: the channels playing that clip, and how far the
  // music is in its loop (negative when none plays).
  int Playing(std::string_view clip) const;
  double MusicSeconds() const;

  void PlayMusic(std::string_view clip) override;
  void StopMusic() override;
  void PlaySound(std::string_view clip, float volume) override;
  void StopSounds() override;
  void SetLevels(const Levels& levels) override;

 private:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;
  static constexpr int kMixChannels = 16;  // channel 0 is the voices'
  static constexpr int kVoiceChannel = 0;
  static constexpr int kMaxSameClip = 2;             // more of one effect at once cuts the oldest
  static constexpr std::uint64_t kRetriggerMs = 60;  // a clip started again sooner is not
  static constexpr int kMusicFadeInMs = 250;

  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  struct Clip {
    std::string path;
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
    bool broken = false;  // a file that would not load: warned once, not tried again
    bool warned = false;
    std::uint64_t lastStart = 0;
    bool started = false;
  };
  struct Channel {
    const Clip* clip = nullptr;
    float volume = 0;
    std::uint64_t start = 0;
  };

  bool OpenDevice();
  void CloseDevice();
  Clip* Find(std::string_view clip);
  Mix_Chunk* Chunk(Clip& clip);
  Mix_Music* Music(Clip& clip);
  void Broken(Clip& clip, const char* what);
  int ChannelFor(const Clip& clip, std::string_view name);
  void StartMusic();
  int MixVolume(float volume) const;
  int MusicVolume() const;

  std::string soundsDir_;
  Log& log_;
  std::unordered_map<std::string, Clip, StringHash, std::equal_to<>> clips_;
  std::array<Channel, kMixChannels> channels_{};
  Levels levels_;
  std::string music_;  // the music that should be playing (kept while the device is away)
  bool offscreen_;
  bool subsystem_ = false;
  bool open_ = false;
  bool paused_ = false;
};

}  // namespace ringside
