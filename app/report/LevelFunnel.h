#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace ringside {

// The level funnel of analytics.jsonl: per level (the score of the events, numbered from
// 0 as stored; the game shows level k as "Level k+1") the events started, completed and
// failed, and how many players started it and completed it. Levels past kMaxLevel are
// counted together, so memory stays bounded whatever a file holds.
class LevelFunnel {
 public:
  static constexpr int kMaxLevel = 999;

  struct Row {
    std::int64_t started = 0;
    std::int64_t completed = 0;
    std::int64_t failed = 0;
    std::int64_t playersStarted = 0;
    std::int64_t playersCompleted = 0;
  };

  // One player's file, line by line; an unreadable line is a note ("FILE:12: not an
  // event"), at most a few per file, and the rest still counts.
  static LevelFunnel Read(std::istream& in, const std::string& file);
  // A missing file: empty, no note, and `found` (when given) false.
  static LevelFunnel ReadFile(const std::string& path, bool* found = nullptr);

  void Merge(const LevelFunnel& other);
  // Everything it counted, to send to another process and merge there exactly.
  nlohmann::json Raw() const;
  static LevelFunnel FromRaw(const nlohmann::json& raw);

  const std::map<int, Row>& levels() const { return levels_; }
  std::int64_t outOfRange() const { return outOfRange_; }
  std::int64_t unreadableLines() const { return unreadable_; }
  const std::vector<std::string>& notes() const { return notes_; }

 private:
  // Lines from blocks of at most `blockBytes` that fill(into, room) gives until it gives 0.
  static LevelFunnel ReadBlocks(const std::function<std::size_t(char*, std::size_t)>& fill,
                                std::size_t blockBytes, const std::string& file);
  void Count(std::string_view event, long long level, std::map<int, int>& seen);

  std::map<int, Row> levels_;
  std::int64_t outOfRange_ = 0;
  std::int64_t unreadable_ = 0;
  std::vector<std::string> notes_;
};

}  // namespace ringside
