#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ringside {

// A battle as its inputs: who fought (fighters by name, which of them the computer played),
// where, with which seed, and each fixed step's inputs of both players, packed in 16 bits
// each. Played again on the same content it is the same battle, frame for frame: the same
// file serves a player watching a match again, a test checking a result, and the
// diagnosis of a desync. Stored as JSON, the inputs run-length coded.
struct Replay {
  static constexpr int kVersion = 1;

  std::string mode;  // "network", "versus", "story", "training"
  std::uint16_t protocol = 0;
  std::uint64_t contentHash = 0;  // the fight's content it was recorded with
  std::uint32_t seed = 0;
  std::string stage;
  std::string fighter1;
  std::string fighter2;
  bool computer1 = false;
  bool computer2 = false;
  int difficulty = 2;
  // Each step's inputs, player 1's in the high half.
  std::vector<std::uint32_t> inputs;
  // How it ended, as recorded: the winner (0 none), the fight's checksum, and the line.
  int winner = 0;
  std::uint64_t checksum = 0;
  std::string result;

  std::string ToJson() const;
  // Throws std::runtime_error naming what is wrong with the text.
  static Replay FromJson(const std::string& text);
  // A file of at most 64 MiB; throws std::runtime_error (the path and what is wrong).
  static Replay Load(const std::string& path);
  // Written whole or not at all; empty on success, else what went wrong.
  std::string Save(const std::string& path) const;
};

}  // namespace ringside
