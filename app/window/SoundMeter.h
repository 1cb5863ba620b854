#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ringside {

// How loud a stretch of written samples is, in short windows, as a listener would judge
// it: a window is heard when its RMS level reaches `kHeardDb`; silence is every sample at
// (or within a hair of) zero.
class SoundMeter {
 public:
  static constexpr double kWindowSeconds = 0.05;
  static constexpr double kHeardDb = -40;   // below this a window is too quiet to count
  static constexpr double kSilentDb = -60;  // no sample louder than this: silence

  struct Reading {
    std::size_t windows = 0;
    std::size_t heard = 0;    // windows at kHeardDb or louder
    double loudestDb = -200;  // the loudest window's RMS level
    double peakDb = -200;     // the loudest sample
    bool Silent() const { return peakDb < kSilentDb; }
    // Heard for a fifth of a second at least: a word or a few notes, not a click.
    bool Heard() const { return static_cast<double>(heard) * kWindowSeconds >= 0.2 - 1e-9; }
    std::string Describe() const;
  };

  // Interleaved signed 16-bit samples of `channels` channels at `rate` frames a second.
  static Reading Measure(std::span<const std::int16_t> samples, int rate, int channels);
  // Bytes [from, to) of a raw file of native-endian 16-bit samples; fewer where it ends.
  static std::vector<std::int16_t> Read(const std::string& path, std::uint64_t from,
                                        std::uint64_t to);
};

}  // namespace ringside
