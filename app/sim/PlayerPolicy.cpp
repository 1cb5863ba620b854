/*
 * Turns a JSON document into a PlayerPolicy and answers per-level lookups from it. LoadFile parses
 * a file and hands it to FromJson, which takes one Reader through the document key by key, so a
 * bad value costs only that key and leaves a warning. CheckEconomy is a separate, later step
 * because it needs the economy file; until it runs, the overrides are known only to form an
 * object.
 */
#include "sim/PlayerPolicy.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <set>
#include <stdexcept>

#include "platform/engine/ContentValues.h"
#include "platform/engine/JsonReader.h"

namespace ringside {
namespace {

// A number an int holds (a fraction is cut off, as reading a list of ints does).
bool FitsInt(const nlohmann::json& v) {
  using Limits = std::numeric_limits<int>;
  // Unsigned values go first because is_number_integer is true for them as well:
  // 18446744073709551615 read as int64_t would become -1 and pass.
  if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::uint64_t{Limits::max()};
  if (v.is_number_integer())
    return v.get<std::int64_t>() >= Limits::min() && v.get<std::int64_t>() <= Limits::max();
  // The bounds lie one outside int's range because the fraction is cut off: 2147483647.5 still
  // fits as 2147483647, 2147483648.0 does not.
  if (v.is_number_float())
    return v.get<double>() > Limits::min() - 1.0 && v.get<double>() < Limits::max() + 1.0;
  return true;  // not a number: the type check speaks for it
}

// Reads one key: a missing key keeps the default; a value of the wrong type or out of
// range keeps it too, with one warning naming the key and the default.
class Reader {
 public:
  Reader(const nlohmann::json& doc, std::vector<std::string>& warnings)
      : doc_(doc), warnings_(warnings) {}

  // The value is built aside and reaches `out` only after the type, range and `valid` checks, so
  // `out` still holds the default when a warning prints it.
  template <class T, class Valid>
  void Read(const char* key, T& out, Valid valid, const char* range) {
    known_.insert(key);
    auto it = doc_.find(key);
    if (it == doc_.end()) return;
    T value{};
    bool typed = true;
    bool fitted = true;
    try {
      if constexpr (std::is_integral_v<T>) {
        // Stricter than for lists: 2.0 is refused for a single int, while 2.5 inside a list of
        // ints becomes 2.
        typed = it->is_number_integer();
      } else if constexpr (std::is_floating_point_v<T>) {
        typed = it->is_number();
      }
      // A number beyond the integer's range would not survive the conversion: its range
      // is checked on the value as read.
      if constexpr (std::is_integral_v<T>) {
        fitted = FitsInt(*it);
      } else if constexpr (std::is_same_v<T, std::vector<int>>) {
        fitted = !it->is_array() || std::all_of(it->begin(), it->end(), FitsInt);
      }
      if (typed && fitted) value = it->get<T>();
    } catch (const nlohmann::json::exception&) {
      // Lists get their type check here: a string among the numbers makes get throw.
      typed = false;
    }
    if (!typed) {
      Warn(key, "has the wrong type", nlohmann::json(out).dump());
      return;
    }
    // `fitted` is tested first because an unfit number was never converted: for a videoTier of
    // 3000000000, `value` is still 0, which `valid` would accept.
    if (!fitted || !valid(value)) {
      Warn(key, std::string("must be ") + range, nlohmann::json(out).dump());
      return;
    }
    out = value;
  }
  void Known(const char* key) { known_.insert(key); }
  // Call it after the last Read or Known, or keys not yet asked for are reported as unknown.
  void Unknown() {
    for (auto it = doc_.begin(); it != doc_.end(); ++it)
      if (!known_.count(it.key()))
        warnings_.push_back("policy: unknown key \"" + it.key() + "\", ignored");
  }
  void Warn(const std::string& key, const std::string& what, const std::string& used) {
    warnings_.push_back("policy: \"" + key + "\" " + what + "; using " + used);
  }

 private:
  const nlohmann::json& doc_;
  std::vector<std::string>& warnings_;
  std::set<std::string> known_;
};

bool Probability(double p) { return p >= 0 && p <= 1; }

}  // namespace

double PlayerPolicy::WinProbability(int level) const {
  if (winProbabilityByLevel.empty()) return 0.5;
  const std::size_t i = static_cast<std::size_t>(std::max(level, 0));
  // Negative levels count as 0 and high ones use the last entry: with {0.8, 0.6}, level 5 gives
  // index min(5, 1) and so 0.6.
  return winProbabilityByLevel[std::min(i, winProbabilityByLevel.size() - 1)];
}

int PlayerPolicy::Skill(int level) const {
  // A negative skill makes SessionDriver fall back to WinProbability.
  if (skillByLevel.empty()) return -1;
  const std::size_t i = static_cast<std::size_t>(std::max(level, 0));
  return skillByLevel[std::min(i, skillByLevel.size() - 1)];
}

PlayerPolicy PlayerPolicy::FromJson(const nlohmann::json& doc) {
  if (!doc.is_object()) throw std::runtime_error("policy: the document must be a JSON object");
  PlayerPolicy p;
  Reader r(doc, p.warnings);
  r.Read(
      "sessionSeconds", p.sessionSeconds, [](double s) { return s > 0 && s <= 86400; },
      "above 0 and at most 86400");
  r.Read(
      "winProbabilityByLevel", p.winProbabilityByLevel,
      [](const std::vector<double>& v) {
        return !v.empty() && std::all_of(v.begin(), v.end(), Probability);
      },
      "a non-empty list of chances from 0 to 1");
  r.Read(
      "skillByLevel", p.skillByLevel,
      [](const std::vector<int>& v) {
        return !v.empty() &&
               std::all_of(v.begin(), v.end(), [](int s) { return s >= 0 && s <= 5; });
      },
      "a non-empty list of skills from 0 to 5");
  r.Read("continueProbability", p.continueProbability, Probability, "from 0 to 1");
  r.Read("videoWatchProbability", p.videoWatchProbability, Probability, "from 0 to 1");
  r.Read(
      "videoTier", p.videoTier, [](int t) { return t >= 0 && t <= 3; }, "0 to 3");
  r.Read(
      "showroomEveryBattles", p.showroomEveryBattles, [](int n) { return n >= 0; }, "0 or more");
  r.Read(
      "buyWhenCoinsAtLeast", p.buyWhenCoinsAtLeast, [](int n) { return n >= 0; }, "0 or more");
  r.Read(
      "shopEveryBattles", p.shopEveryBattles, [](int n) { return n >= 0; }, "0 or more");
  r.Read(
      "economy", p.economy, [](const nlohmann::json& e) { return e.is_object(); },
      "an object of economy paths and values");
  r.Unknown();
  return p;
}

PlayerPolicy PlayerPolicy::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("policy: cannot read " + path);
  try {
    return FromJson(JsonReader::Parse(in, path));
  } catch (const JsonError& e) {
    throw std::runtime_error("policy: " + std::string(e.what()));
  }
}

void PlayerPolicy::CheckEconomy(const nlohmann::json& economyFile) {
  nlohmann::json kept = nlohmann::json::object();
  for (auto it = economy.begin(); it != economy.end(); ++it) {
    // Fresh values for each override, so each path is checked against the economy file alone, not
    // on top of the overrides before it.
    ContentValues values;
    values.Add("economy", economyFile);
    try {
      values.Override("economy." + it.key(), *it);
      kept[it.key()] = *it;
    } catch (const std::runtime_error& e) {
      const nlohmann::json* shipped = values.Find("economy." + it.key());
      warnings.push_back("policy: \"economy\": " + std::string(e.what()) + "; using " +
                         (shipped ? shipped->dump() : std::string("the economy file")));
    }
  }
  // Replaced only after the loop, which iterates over `economy` itself.
  economy = kept;
}

}  // namespace ringside
