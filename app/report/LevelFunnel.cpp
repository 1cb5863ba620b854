#include "report/LevelFunnel.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <simdjson.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <new>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/engine/JsonReader.h"

namespace ringside {

namespace {
constexpr std::size_t kMaxLineBytes = 64 * 1024;
constexpr std::size_t kBlockBytes = 256 * 1024;
constexpr int kNotesPerFile = 3;
constexpr std::size_t kMaxDepth = JsonReader::kMaxDepth;  // the limit of every reader
enum Seen { kStarted = 1, kCompleted = 2 };

// What the funnel needs of one line, read without building a document of it: the
// top-level "event" string and the integer "parameters"."score". A member given twice
// counts as its last, as in a parsed document; a line nested too deep is no event. The
// parser keeps its buffers from line to line.
class EventLine {
 public:
  // The parser grows to the longest line.
  EventLine() {
    if (parser_.allocate(1024, kMaxDepth) != simdjson::SUCCESS) throw std::bad_alloc();
  }

  // False when the line is not JSON or no event. `line` is followed by at least
  // simdjson::SIMDJSON_PADDING readable bytes.
  bool Read(std::string_view line) {
    simdjson::dom::object event;
    if (parser_.parse(line.data(), line.size(), false).get(event) != simdjson::SUCCESS)
      return false;
    bool named = false;
    hasScore_ = false;
    for (const simdjson::dom::key_value_pair member : event) {
      if (member.key == "event") {
        named = member.value.get(name_) == simdjson::SUCCESS;
      } else if (member.key == "parameters") {
        hasScore_ = false;
        simdjson::dom::object parameters;
        if (member.value.get(parameters) != simdjson::SUCCESS) continue;
        for (const simdjson::dom::key_value_pair p : parameters)
          if (p.key == "score") hasScore_ = Integer(p.value, score_);
      }
    }
    return named;
  }
  std::string_view name() const { return name_; }
  // The score, when the event has an integer one.
  bool Score(long long& score) const {
    score = score_;
    return hasScore_;
  }

 private:
  static bool Integer(simdjson::dom::element value, long long& out) {
    std::int64_t i = 0;
    std::uint64_t u = 0;
    if (value.get(i) == simdjson::SUCCESS) {
      out = i;
    } else if (value.is_uint64() && value.get(u) == simdjson::SUCCESS) {
      out = static_cast<long long>(u);  // past the range either way
    } else {
      return false;
    }
    return true;
  }

  simdjson::dom::parser parser_;
  std::string_view name_;  // in the parser's buffers, until the next line
  bool hasScore_ = false;
  long long score_ = 0;
};

}  // namespace

void LevelFunnel::Count(std::string_view event, long long level, std::map<int, int>& seen) {
  if (event != "level_start" && event != "level_up" && event != "level_end") return;
  if (level < 0 || level > kMaxLevel) {
    ++outOfRange_;
    return;
  }
  const int k = static_cast<int>(level);
  Row& row = levels_[k];
  int& mark = seen[k];
  if (event == "level_start") {
    ++row.started;
    if (!(mark & kStarted)) ++row.playersStarted;
    mark |= kStarted;
  } else if (event == "level_up") {
    ++row.completed;
    if (!(mark & kCompleted)) ++row.playersCompleted;
    mark |= kCompleted;
  } else {
    ++row.failed;
  }
}

LevelFunnel LevelFunnel::Read(std::istream& in, const std::string& file) {
  return ReadBlocks(
      [&in](char* into, std::size_t room) {
        in.read(into, static_cast<std::streamsize>(room));
        return static_cast<std::size_t>(in.gcount());
      },
      kBlockBytes, file);
}

LevelFunnel LevelFunnel::ReadBlocks(const std::function<std::size_t(char*, std::size_t)>& fill,
                                    std::size_t blockBytes, const std::string& file) {
  LevelFunnel funnel;
  std::map<int, int> seen;  // this player's levels, bounded by kMaxLevel
  EventLine event;
  long long number = 0;
  auto unreadable = [&](const std::string& why) {
    if (++funnel.unreadable_ <= kNotesPerFile)
      funnel.notes_.push_back(fmt::format("{}:{}: {}", file, number, why));
  };
  auto take = [&](std::string_view line, bool tooLong) {
    ++number;
    if (tooLong) {
      unreadable("a line longer than 64 KB");
    } else if (!line.empty()) {
      long long score = 0;
      if (!event.Read(line))
        unreadable("not an event");
      else if (event.Score(score))
        funnel.Count(event.name(), score, seen);
    }
  };
  // Lines are taken from large blocks; only a line cut by a block's end is copied, and a
  // line longer than any event is skipped without being held whole. Both have room for
  // the parser's padding past their end.
  const auto block =
      std::make_unique_for_overwrite<char[]>(blockBytes + simdjson::SIMDJSON_PADDING);
  std::string carried;
  carried.reserve(kMaxLineBytes + simdjson::SIMDJSON_PADDING);
  bool tooLong = false;
  bool any = false;  // bytes since the last line's end
  for (;;) {
    const std::size_t got = fill(block.get(), blockBytes);
    if (got == 0) break;
    std::string_view rest(block.get(), got);
    while (!rest.empty()) {
      const std::size_t end = rest.find('\n');
      const bool whole = end != std::string_view::npos;
      const std::string_view piece = rest.substr(0, end);
      if (whole && carried.empty() && !tooLong && piece.size() <= kMaxLineBytes) {
        take(piece, false);
      } else {
        if (!tooLong && carried.size() + piece.size() <= kMaxLineBytes) {
          carried.append(piece);
        } else {
          tooLong = true;
          carried.clear();
        }
        if (!whole) {
          any = true;
          break;
        }
        take(carried, tooLong);
        carried.clear();
        tooLong = false;
      }
      any = false;
      rest.remove_prefix(end + 1);
    }
  }
  if (any) take(carried, tooLong);  // the last line, without its end
  if (funnel.unreadable_ > kNotesPerFile)
    funnel.notes_.push_back(
        fmt::format("{}: {} more unreadable lines", file, funnel.unreadable_ - kNotesPerFile));
  return funnel;
}

LevelFunnel LevelFunnel::ReadFile(const std::string& path, bool* found) {
  if (found) *found = false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  if (found) *found = true;
  // A small file (as most are) is read in one block of its size.
  struct stat st {};
  const std::size_t blockBytes =
      fstat(fd, &st) == 0 && st.st_size >= 0
          ? std::clamp<std::size_t>(static_cast<std::size_t>(st.st_size) + 1, 1, kBlockBytes)
          : kBlockBytes;
  LevelFunnel funnel = ReadBlocks(
      [fd](char* into, std::size_t room) -> std::size_t {
        for (;;) {
          const ssize_t n = ::read(fd, into, room);
          if (n >= 0) return static_cast<std::size_t>(n);
          if (errno != EINTR) return 0;  // what was read still counts
        }
      },
      blockBytes, path);
  ::close(fd);
  return funnel;
}

void LevelFunnel::Merge(const LevelFunnel& o) {
  for (const auto& [level, row] : o.levels_) {
    Row& r = levels_[level];
    r.started += row.started;
    r.completed += row.completed;
    r.failed += row.failed;
    // Player counts can simply be added because each funnel stands for different players; merging
    // the same one twice would count them twice.
    r.playersStarted += row.playersStarted;
    r.playersCompleted += row.playersCompleted;
  }
  outOfRange_ += o.outOfRange_;
  unreadable_ += o.unreadable_;
  // Texts stop at 100 while unreadable_ keeps the full total.
  for (const std::string& note : o.notes_)
    if (notes_.size() < 100) notes_.push_back(note);
}

nlohmann::json LevelFunnel::Raw() const {
  nlohmann::json rows = nlohmann::json::array();
  // FromRaw reads these by position, so both must change together.
  for (const auto& [level, r] : levels_)
    rows.push_back({level, r.started, r.completed, r.failed, r.playersStarted, r.playersCompleted});
  return {{"levels", rows},
          {"outOfRange", outOfRange_},
          {"unreadable", unreadable_},
          {"notes", notes_}};
}

LevelFunnel LevelFunnel::FromRaw(const nlohmann::json& raw) {
  LevelFunnel f;
  for (const auto& r : raw.at("levels"))
    f.levels_[r.at(0).get<int>()] = {r.at(1).get<std::int64_t>(), r.at(2).get<std::int64_t>(),
                                     r.at(3).get<std::int64_t>(), r.at(4).get<std::int64_t>(),
                                     r.at(5).get<std::int64_t>()};
  f.outOfRange_ = raw.at("outOfRange").get<std::int64_t>();
  f.unreadable_ = raw.at("unreadable").get<std::int64_t>();
  f.notes_ = raw.at("notes").get<std::vector<std::string>>();
  return f;
}

}  // namespace ringside
