#include "window/SdlSound.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/engine/Log.h"

namespace ringside {

namespace {

bool IsVoice(std::string_view name) {
  return name.starts_with("announcer_") || name.starts_with("voice_");
}

// A slider's position heard as loudness: half way is a quarter of the amplitude (-12 dB),
// which the ear takes for about half as loud.
float Loudness(float level) { return level * level; }

}  // namespace

SdlSound::SdlSound(std::string soundsDir, Log& log, bool offscreen)
    : soundsDir_(std::filesystem::path(soundsDir).lexically_normal().string()),
      log_(log),
      offscreen_(offscreen) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(soundsDir_, ec)) {
    const std::filesystem::path& path = entry.path();
    const std::string extension = path.extension().string();
    if (extension != ".ogg" && extension != ".wav") continue;
    Clip& clip = clips_[path.stem().string()];
    // Both kinds there: the compressed one.
    if (clip.path.empty() || extension == ".ogg") clip.path = path.string();
  }
  music_.reserve(64);
}

SdlSound::~SdlSound() {
  CloseDevice();
  for (auto& [name, clip] : clips_) {
    if (clip.chunk) Mix_FreeChunk(clip.chunk);
    if (clip.music) Mix_FreeMusic(clip.music);
  }
  if (subsystem_) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool SdlSound::Open() {
  if (open_) return true;
  // Nobody can see an offscreen window, nor hear it: tests and benchmarks pay for no audio
  // thread, unless they ask for a driver (the disk driver writes what would be heard).
  const char* driver = SDL_GetHint(SDL_HINT_AUDIODRIVER);
  if (offscreen_ && (!driver || !*driver)) return false;
  if (!subsystem_) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      log_.Warning(std::string("No sound (") + SDL_GetError() + "): the game plays silent");
      return false;
    }
    subsystem_ = true;
    Mix_Init(MIX_INIT_OGG);
  }
  if (!OpenDevice()) {
    log_.Warning(std::string("No sound (") + Mix_GetError() + "): the game plays silent");
    return false;
  }
  return true;
}

bool SdlSound::OpenDevice() {
  // The format is fixed (SDL converts for the device), so the clips decoded for it stay
  // right when the device comes back.
  if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, 1024, nullptr, 0) != 0) return false;
  open_ = true;
  Mix_AllocateChannels(kMixChannels);
  Mix_ReserveChannels(kVoiceChannel + 1);
  channels_ = {};
  Mix_VolumeMusic(MusicVolume());
  if (paused_) Mix_PauseMusic();
  StartMusic();
  return true;
}

void SdlSound::CloseDevice() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  Mix_CloseAudio();
  open_ = false;
}

void SdlSound::HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_AUDIODEVICEREMOVED && !event.adevice.iscapture && open_) {
    // The only device open is this one.
    CloseDevice();
    log_.Warning("The sound device went away: the game plays silent");
  } else if (event.type == SDL_AUDIODEVICEADDED && !event.adevice.iscapture && subsystem_ &&
             !open_) {
    if (OpenDevice()) log_.Info("Sound is back");
  }
}

void SdlSound::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (!open_) return;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

SdlSound::Clip* SdlSound::Find(std::string_view name) {
  if (auto it = clips_.find(name); it != clips_.end()) return &it->second;
  // Said once per name: the designer sees which file is missing, the player hears nothing.
  Clip& missing = clips_[std::string(name)];
  missing.broken = missing.warned = true;
  log_.Warning("No sound file for clip \"" + std::string(name) + "\" in " + soundsDir_);
  return &missing;
}

void SdlSound::Broken(Clip& clip, const char* what) {
  clip.broken = true;
  if (clip.warned) return;
  clip.warned = true;
  log_.Warning(std::string("Cannot play ") + what + " " + clip.path + ": " + Mix_GetError());
}

Mix_Chunk* SdlSound::Chunk(Clip& clip) {
  if (!clip.chunk && !clip.broken) {
    clip.chunk = Mix_LoadWAV(clip.path.c_str());
    if (!clip.chunk) Broken(clip, "the sound");
  }
  return clip.chunk;
}

Mix_Music* SdlSound::Music(Clip& clip) {
  if (!clip.music && !clip.broken) {
    clip.music = Mix_LoadMUS(clip.path.c_str());
    if (!clip.music) Broken(clip, "the music");
  }
  return clip.music;
}

int SdlSound::MixVolume(float volume) const {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

int SdlSound::MusicVolume() const {
  return levels_.musicOn ? MixVolume(Loudness(levels_.music)) : 0;
}

int SdlSound::Playing(std::string_view name) const {
  const auto it = clips_.find(name);
  if (!open_ || it == clips_.end()) return 0;
  int playing = 0;
  for (int channel = 0; channel < kMixChannels; ++channel)
    if (channels_[static_cast<std::size_t>(channel)].clip == &it->second && Mix_Playing(channel))
      ++playing;
  return playing;
}

double SdlSound::MusicSeconds() const {
  if (!open_ || music_.empty() || !Mix_PlayingMusic()) return -1;
  const auto it = clips_.find(music_);
  return it != clips_.end() && it->second.music ? Mix_GetMusicPosition(it->second.music) : -1;
}

// ---- music ----

void SdlSound::PlayMusic(std::string_view clip) {
  if (!levels_.musicOn) return;
  if (clip == music_ && (!open_ || Mix_PlayingMusic())) return;  // the same goes on
  music_.assign(clip);
  StartMusic();
}

void SdlSound::StartMusic() {
  if (!open_ || music_.empty()) return;
  Mix_Music* music = Music(*Find(music_));
  if (!music) {
    Mix_HaltMusic();  // the screen's music is missing: not the last screen's instead
    return;
  }
  Mix_VolumeMusic(MusicVolume());
  Mix_FadeInMusic(music, -1, kMusicFadeInMs);
  if (paused_) Mix_PauseMusic();
}

void SdlSound::StopMusic() {
  music_.clear();
  if (open_) Mix_HaltMusic();
}

// ---- effects and voices ----

void SdlSound::PlaySound(std::string_view name, float volume) {
  if (!open_ || paused_ || !levels_.soundOn) return;
  const float gain = volume * Loudness(levels_.sound);
  if (gain <= 0) return;
  Clip& clip = *Find(name);
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return;
  // Asked for every frame, a clip would pile up into noise: once in a short while is heard.
  const std::uint64_t now = SDL_GetTicks64();
  if (clip.started && now - clip.lastStart < kRetriggerMs) return;
  const int channel = ChannelFor(clip, name);
  Mix_HaltChannel(channel);
  Mix_Volume(channel, MixVolume(gain));
  if (Mix_PlayChannel(channel, chunk, 0) < 0) return;
  channels_[static_cast<std::size_t>(channel)] = {&clip, volume, now};
  clip.lastStart = now;
  clip.started = true;
}

int SdlSound::ChannelFor(const Clip& clip, std::string_view name) {
  if (IsVoice(name)) return kVoiceChannel;
  int free = -1, oldest = -1, oldestSame = -1, same = 0;
  for (int channel = kVoiceChannel + 1; channel < kMixChannels; ++channel) {
    const Channel& playing = channels_[static_cast<std::size_t>(channel)];
    if (!Mix_Playing(channel)) {
      if (free < 0) free = channel;
      continue;
    }
    if (oldest < 0 || playing.start < channels_[static_cast<std::size_t>(oldest)].start)
      oldest = channel;
    if (playing.clip != &clip) continue;
    ++same;
    if (oldestSame < 0 || playing.start < channels_[static_cast<std::size_t>(oldestSame)].start)
      oldestSame = channel;
  }
  if (same >= kMaxSameClip) return oldestSame;
  return free >= 0 ? free : oldest;
}

void SdlSound::StopSounds() {
  if (open_) Mix_HaltChannel(-1);
}

void SdlSound::SetLevels(const Levels& levels) {
  levels_ = levels;
  if (!levels_.musicOn) music_.clear();
  if (!open_) return;
  Mix_VolumeMusic(MusicVolume());
  if (!levels_.musicOn) Mix_HaltMusic();
  if (!levels_.soundOn) {
    Mix_HaltChannel(-1);
    return;
  }
  const float loudness = Loudness(levels_.sound);
  for (int channel = 0; channel < kMixChannels; ++channel)
    Mix_Volume(channel, MixVolume(channels_[static_cast<std::size_t>(channel)].volume * loudness));
}

}  // namespace ringside
