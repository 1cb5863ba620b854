/*
 * Keeps a ring of the latest entries and hands each one to the output, if there is one. The
 * current music is stored apart from the ring, so an output attached later can take it up.
 */
#include "platform/engine/AudioLog.h"

#include <cstring>

namespace ringside {

AudioLog::AudioLog()
    : entries_(kCapacity), room_(std::make_unique_for_overwrite<char[]>(kCapacity * kClipRoom)) {
  music_.reserve(kClipRoom);
}

void AudioLog::Record(Kind kind, std::string_view clip, double time, float volume) {
  std::size_t slot;
  if (kept_ < kCapacity) {
    slot = SlotOf(kept_++);
  } else {
    slot = first_;  // the oldest makes way
    // When full, the oldest slot is reused and the next becomes the oldest: after slot 511 comes
    // slot 0.
    first_ = (first_ + 1) % kCapacity;
  }
  ++recorded_;
  Entry& entry = entries_[slot];
  entry.kind = kind;
  entry.time = time;
  entry.volume = volume;
  if (clip.size() <= kClipRoom) {
    char* room = room_.get() + slot * kClipRoom;
    if (!clip.empty()) std::memcpy(room, clip.data(), clip.size());
    entry.clip = std::string_view(room, clip.size());
  } else {
    // Sized once, at the first long name, so views into its strings are not moved later.
    if (longClips_.empty()) longClips_.resize(kCapacity);
    longClips_[slot].assign(clip);
    entry.clip = longClips_[slot];
  }
  if (kind == Kind::Music) music_.assign(entry.clip);
  if (kind == Kind::StopMusic) music_.clear();
  if (!output_) return;
  switch (kind) {
    case Kind::Music:
      output_->PlayMusic(entry.clip);
      break;
    case Kind::Sound:
    case Kind::OneShot:
      output_->PlaySound(entry.clip, volume);
      break;
    case Kind::StopAll:
      output_->StopSounds();
      break;
    case Kind::StopMusic:
      output_->StopMusic();
      break;
  }
}

void AudioLog::SetOutput(AudioOutput* output) {
  output_ = output;
  if (!output_) return;
  output_->StopSounds();
  output_->SetLevels(levels_);
  if (music_.empty())
    output_->StopMusic();
  else
    output_->PlayMusic(music_);
}

void AudioLog::SetLevels(const AudioOutput::Levels& levels) {
  levels_ = levels;
  if (output_) output_->SetLevels(levels_);
}

void AudioLog::Clear() {
  // The count of recorded entries and the current music stay.
  first_ = 0;
  kept_ = 0;
}

}  // namespace ringside
