#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace ringside {

// A 64-bit hash built up piece by piece, eight bytes at a time, the same on every machine of
// one byte order: the fight's checksum and the content hash of the network handshake.
class FightHash {
 public:
  void AddBytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes + at, 8);
      Mix(word);
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, bytes + at, size - at);
    Mix(tail ^ (static_cast<std::uint64_t>(size - at) << 56));
  }
  void AddInt(std::int64_t value) { Mix(static_cast<std::uint64_t>(value)); }
  void AddFloat(double value) { Mix(std::bit_cast<std::uint64_t>(value)); }
  // Length first, so that "ab","c" and "a","bc" differ.
  void AddText(std::string_view text) {
    Mix(text.size());
    AddBytes(text.data(), text.size());
  }

  std::uint64_t value() const {
    // The finaliser of MurmurHash3: every bit of the state reaches every bit of the result.
    std::uint64_t h = state_;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return h;
  }

 private:
  void Mix(std::uint64_t word) {
    state_ ^= word;
    state_ *= 0x9e3779b97f4a7c15ull;
    state_ = std::rotl(state_, 29);
  }

  std::uint64_t state_ = 0x6a09e667f3bcc908ull;
};

}  // namespace ringside
