#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AudioOutput.h"

namespace ringside {

// What the game has played: music, sounds and one-shot clips, in order. Tests and the
// terminal build read it. A host that makes sound gives it an output: each entry is handed
// on as it is recorded, with the player's levels (the output is told them at once).
//
// It keeps the newest kCapacity entries in room made once, so recording allocates nothing
// and a long run does not grow: a clip name of up to kClipRoom bytes is copied into its
// entry's own room (a longer one allocates).
class AudioLog {
 public:
  enum class Kind { Music, Sound, OneShot, StopAll, StopMusic };
  // A clip's name stays readable until its entry is dropped (kCapacity entries later).
  struct Entry {
    Kind kind = Kind::Sound;
    std::string_view clip;
    double time = 0;  // game time when it started
    float volume = 1.0f;
  };

  static constexpr std::size_t kCapacity = 512;
  static constexpr std::size_t kClipRoom = 48;

  // The entries kept, oldest first.
  class View {
   public:
    class Iterator {
     public:
      using iterator_category = std::random_access_iterator_tag;
      using value_type = Entry;
      using difference_type = std::ptrdiff_t;
      using pointer = const Entry*;
      using reference = const Entry&;

      Iterator() = default;
      Iterator(const View* view, std::size_t index) : view_(view), index_(index) {}
      const Entry& operator*() const { return (*view_)[index_]; }
      const Entry* operator->() const { return &**this; }
      const Entry& operator[](difference_type n) const { return *(*this + n); }
      Iterator& operator++() { return ++index_, *this; }
      Iterator operator++(int) { return {view_, index_++}; }
      Iterator& operator--() { return --index_, *this; }
      Iterator operator--(int) { return {view_, index_--}; }
      Iterator& operator+=(difference_type n) { return index_ += n, *this; }
      Iterator& operator-=(difference_type n) { return index_ -= n, *this; }
      friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
      friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
      friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
      friend difference_type operator-(const Iterator& a, const Iterator& b) {
        return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
      }
      friend bool operator==(const Iterator& a, const Iterator& b) { return a.index_ == b.index_; }
      friend auto operator<=>(const Iterator& a, const Iterator& b) {
        return a.index_ <=> b.index_;
      }

     private:
      const View* view_ = nullptr;
      std::size_t index_ = 0;
    };

    std::size_t size() const { return log_.kept_; }
    bool empty() const { return size() == 0; }
    const Entry& operator[](std::size_t i) const { return log_.entries_[log_.SlotOf(i)]; }
    const Entry& back() const { return (*this)[size() - 1]; }
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

   private:
    friend class AudioLog;
    explicit View(const AudioLog& log) : log_(log) {}
    const AudioLog& log_;
  };

  AudioLog();
  AudioLog(const AudioLog&) = delete;
  AudioLog& operator=(const AudioLog&) = delete;

  void Record(Kind kind, std::string_view clip, double time, float volume = 1.0f);
  View Entries() const { return View(*this); }
  // Entries recorded so far, those dropped and cleared included: the kept ones are the
  // last Entries().size() of them.
  std::uint64_t Recorded() const { return recorded_; }
  // The music playing: the last asked for since it was last stopped.
  const std::string& CurrentMusic() const { return music_; }
  void Clear();

  // Where what is recorded from now on is heard (none: nowhere). The output is brought to
  // this log's state: its levels and its music, and no sound of an earlier log left.
  void SetOutput(AudioOutput* output);
  AudioOutput* Output() const { return output_; }
  void SetLevels(const AudioOutput::Levels& levels);
  const AudioOutput::Levels& Levels() const { return levels_; }

 private:
  std::size_t SlotOf(std::size_t kept) const { return (first_ + kept) % kCapacity; }

  std::vector<Entry> entries_;
  std::unique_ptr<char[]> room_;        // kClipRoom bytes for each entry
  std::vector<std::string> longClips_;  // by entry, for the names that do not fit
  std::size_t first_ = 0;               // slot of the oldest entry kept
  std::size_t kept_ = 0;
  std::uint64_t recorded_ = 0;
  std::string music_;
  AudioOutput* output_ = nullptr;
  AudioOutput::Levels levels_;
};

}  // namespace ringside
