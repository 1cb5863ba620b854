/*
 * Turns a byte range of raw audio into a loudness reading: Read loads the samples, then Measure
 * cuts them into consecutive windows, rates each by RMS and tracks the loudest single sample
 * separately. No state is kept between calls. With no samples there are zero windows and a peak of
 * -200 dB, which Silent() accepts.
 */
#include "window/SoundMeter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace ringside {

namespace {

// Full scale (1.0) gives 0 dB and 0.01 gives -40; zero gets a finite floor because its logarithm
// is minus infinity.
double Decibels(double fullScaleFraction) {
  return fullScaleFraction > 0 ? 20 * std::log10(fullScaleFraction) : -200;
}

}  // namespace

std::string SoundMeter::Reading::Describe() const {
  char text[160];
  std::snprintf(text, sizeof text,
                "%zu of %zu windows of %d ms at %.0f dBFS or louder, the loudest %.1f dBFS, "
                "peak %.1f dBFS",
                heard, windows, static_cast<int>(kWindowSeconds * 1000), kHeardDb, loudestDb,
                peakDb);
  return text;
}

SoundMeter::Reading SoundMeter::Measure(std::span<const std::int16_t> samples, int rate,
                                        int channels) {
  Reading reading;
  // Counted in interleaved samples: 44100 * 2 * 0.05 = 4410. At least 1, or the loop would never
  // advance.
  const auto window = static_cast<std::size_t>(std::max(1.0, rate * channels * kWindowSeconds));
  double peak = 0;
  for (std::size_t start = 0; start < samples.size(); start += window) {
    const std::span<const std::int16_t> part =
        samples.subspan(start, std::min(window, samples.size() - start));
    double sum = 0;
    for (std::int16_t sample : part) {
      const double value = sample / 32768.0;
      sum += value * value;
      peak = std::max(peak, std::abs(value));
    }
    // The last window may be shorter, so the mean divides by its own length.
    const double level = Decibels(std::sqrt(sum / static_cast<double>(part.size())));
    ++reading.windows;
    if (level >= kHeardDb) ++reading.heard;
    reading.loudestDb = std::max(reading.loudestDb, level);
  }
  reading.peakDb = Decibels(peak);
  return reading;
}

std::vector<std::int16_t> SoundMeter::Read(const std::string& path, std::uint64_t from,
                                           std::uint64_t to) {
  std::vector<std::int16_t> samples;
  from -= from % sizeof(std::int16_t);  // whole samples only
  if (to <= from) return samples;
  std::ifstream file(path, std::ios::binary);
  file.seekg(static_cast<std::streamoff>(from));
  samples.resize((to - from) / sizeof(std::int16_t));
  file.read(reinterpret_cast<char*>(samples.data()),
            static_cast<std::streamsize>(samples.size() * sizeof(std::int16_t)));
  // Drops the zeros that resize put beyond what was read; a file that would not open leaves none.
  samples.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, file.gcount())) /
                 sizeof(std::int16_t));
  return samples;
}

}  // namespace ringside
