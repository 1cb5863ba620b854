#pragma once

#include <string>
#include <vector>

namespace ringside {

// What the game has played: music, sounds and one-shot clips, in order. Tests and the
// terminal build read it; nothing here makes sound.
class AudioLog {
 public:
  enum class Kind { Music, Sound, OneShot, StopAll };
  struct Entry {
    Kind kind;
    std::string clip;
    double time;  // game time when it started
  };

  void Record(Kind kind, std::string clip, double time) {
    entries_.push_back({kind, std::move(clip), time});
    if (kind == Kind::Music) music_ = entries_.back().clip;
  }
  const std::vector<Entry>& Entries() const { return entries_; }
  const std::string& CurrentMusic() const { return music_; }
  void Clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
  std::string music_;
};

}  // namespace ringside
