#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace ringside {

class AdBackend;

// What the ad networks did, per network and format.
struct AdCounts {
  std::int64_t loads = 0;  // loads requested
  std::int64_t fills = 0;
  std::int64_t notFilled = 0;
  std::int64_t shows = 0;
  std::int64_t rewards = 0;

  void Add(const AdCounts& other);
  AdCounts Minus(const AdCounts& other) const;
  bool Empty() const {
    return loads == 0 && fills == 0 && notFilled == 0 && shows == 0 && rewards == 0;
  }
  double FillRate() const {
    return loads > 0 ? static_cast<double>(fills) / static_cast<double>(loads) : 0.0;
  }
};

// ads_stats.json in a data folder: the ad statistics of every session played on it, the
// number of sessions and their play time.
//
//   {"sessions": 3, "playSeconds": 612.5,
//    "admob": {"banner": {"loadsRequested": 3, "filled": 3, "notFilled": 0, "shows": 3,
//                          "rewards": 0}, ...}, "mediation": {...}, "video": {...}}
//
// A file without "sessions" (written before they were counted) holds one session.
class AdStatsFile {
 public:
  using Key = std::pair<std::string, std::string>;  // network, format

  std::int64_t sessions = 0;
  std::int64_t playMs = 0;  // milliseconds, so sums are exact in any order
  std::map<Key, AdCounts> rows;

  // Throws ReportError naming `file` and the member that is not a count.
  static AdStatsFile Parse(std::string_view text, const std::string& file);
  // nullopt when the file does not exist; throws ReportError when it cannot be read.
  static std::optional<AdStatsFile> ReadFile(const std::string& path);
  // The backend's counts now, as one file's rows.
  static AdStatsFile FromBackend(const AdBackend& backend);

  void Add(const AdStatsFile& other);
  AdStatsFile Minus(const AdStatsFile& other) const;  // rows only
  nlohmann::json Json() const;
  // Atomically; empty on success, else what went wrong.
  std::string Write(const std::string& path) const;
};

}  // namespace ringside
