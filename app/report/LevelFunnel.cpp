#include "report/LevelFunnel.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/JsonReader.h"

namespace ringside {

namespace {
constexpr std::size_t kMaxLineBytes = 64 * 1024;
constexpr int kNotesPerFile = 3;
enum Seen { kStarted = 1, kCompleted = 2 };
}  // namespace

void LevelFunnel::Count(const std::string& event, long long level, std::map<int, int>& seen) {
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
  LevelFunnel funnel;
  std::map<int, int> seen;  // this player's levels, bounded by kMaxLevel
  std::string line;
  long long number = 0;
  auto unreadable = [&](const std::string& why) {
    if (++funnel.unreadable_ <= kNotesPerFile)
      funnel.notes_.push_back(fmt::format("{}:{}: {}", file, number, why));
  };
  while (true) {
    line.clear();
    // A line longer than any event is skipped without being held whole.
    bool tooLong = false;
    for (int c; (c = in.get()) != EOF && c != '\n';) {
      if (line.size() < kMaxLineBytes)
        line.push_back(static_cast<char>(c));
      else
        tooLong = true;
    }
    if (!in && line.empty() && !tooLong) break;
    ++number;
    if (tooLong) {
      unreadable("a line longer than 64 KB");
    } else if (!line.empty()) {
      const nlohmann::json event = JsonReader::TryParse(line).value_or(nullptr);
      const nlohmann::json* name = nullptr;
      if (event.is_object())
        if (auto it = event.find("event"); it != event.end()) name = &*it;
      if (!name || !name->is_string()) {
        unreadable("not an event");
      } else if (auto params = event.find("parameters");
                 params != event.end() && params->is_object()) {
        auto score = params->find("score");
        if (score != params->end() && score->is_number_integer())
          funnel.Count(name->get<std::string>(), score->get<long long>(), seen);
      }
    }
    if (!in) break;
  }
  if (funnel.unreadable_ > kNotesPerFile)
    funnel.notes_.push_back(
        fmt::format("{}: {} more unreadable lines", file, funnel.unreadable_ - kNotesPerFile));
  return funnel;
}

LevelFunnel LevelFunnel::ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return Read(in, path);
}

void LevelFunnel::Merge(const LevelFunnel& o) {
  for (const auto& [level, row] : o.levels_) {
    Row& r = levels_[level];
    r.started += row.started;
    r.completed += row.completed;
    r.failed += row.failed;
    r.playersStarted += row.playersStarted;
    r.playersCompleted += row.playersCompleted;
  }
  outOfRange_ += o.outOfRange_;
  unreadable_ += o.unreadable_;
  for (const std::string& note : o.notes_)
    if (notes_.size() < 100) notes_.push_back(note);
}

nlohmann::json LevelFunnel::Raw() const {
  nlohmann::json rows = nlohmann::json::array();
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
