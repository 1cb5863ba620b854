/*
 * Reads, combines and writes ad statistics: counts for each pair of network and format, along with
 * a number of sessions and the time played. The data comes from JSON text through ReadFile and
 * Parse, or from a running backend through FromBackend. Add and Minus then combine such sets, and
 * Json and Write turn one back into the form Parse accepts. One table of member names and fields
 * drives the parsing, the arithmetic and the output, so these agree on which counts exist. Input
 * that cannot be read or does not fit is reported as a ReportError that names the file.
 */
#include "report/AdStatsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "platform/ads/AdBackend.h"
#include "platform/engine/AtomicFile.h"
#include "platform/engine/JsonReader.h"
#include "report/ReportError.h"

namespace ringside {

namespace {

constexpr std::int64_t kMaxCount = std::int64_t{1} << 53;  // exact in a JSON reader's double
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;
// Json looks rows up by these names and by the formats below. The names FromBackend takes from
// AdNetworkName and AdFormatName must be spelled the same, or their rows are left out of the
// output.
constexpr const char* kNetworks[] = {"admob", "mediation", "video"};
constexpr const char* kFormats[] = {"banner", "interstitial", "rewarded"};

// Ties a JSON member name to the field that holds it. A new count needs an entry in the table
// below and a value in FromBackend, which fills the fields by position.
struct Member {
  const char* name;
  std::int64_t AdCounts::*field;
};
constexpr Member kMembers[] = {{"loadsRequested", &AdCounts::loads},
                               {"filled", &AdCounts::fills},
                               {"notFilled", &AdCounts::notFilled},
                               {"shows", &AdCounts::shows},
                               {"rewards", &AdCounts::rewards}};

// Accepts whole numbers from 0 to 2^53 and throws for everything else, including 3.0, which the
// JSON library keeps as a floating-point number.
std::int64_t Count(const nlohmann::json& value, const std::string& file, const std::string& what) {
  // Unsigned values are compared as unsigned first. A larger one falls through to the signed test
  // and fails there as well: 2^64 - 1 reads as -1.
  if (value.is_number_unsigned() && value.get<std::uint64_t>() <= kMaxCount)
    return static_cast<std::int64_t>(value.get<std::uint64_t>());
  if (value.is_number_integer() && value.get<std::int64_t>() >= 0 &&
      value.get<std::int64_t>() <= kMaxCount)
    return value.get<std::int64_t>();
  std::string shown = value.dump();
  // The offending value may be a whole object or a long text, so the message shows only its first
  // 40 bytes.
  if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
  throw ReportError(file + ": " + what + " is " + shown + ", not a count from 0 to 2^53");
}

bool Known(const char* const (&names)[3], const std::string& name) {
  for (const char* n : names)
    if (name == n) return true;
  return false;
}

}  // namespace

void AdCounts::Add(const AdCounts& o) {
  for (const Member& m : kMembers) this->*m.field += o.*m.field;
}

// Subtracts field by field without a floor at zero, so a count that is larger in the other set
// gives a negative result.
AdCounts AdCounts::Minus(const AdCounts& o) const {
  AdCounts d = *this;
  for (const Member& m : kMembers) d.*m.field -= o.*m.field;
  return d;
}

AdStatsFile AdStatsFile::Parse(std::string_view text, const std::string& file) {
  bool tooDeep = false;
  const std::optional<nlohmann::json> parsed = JsonReader::TryParse(text, &tooDeep);
  if (!parsed)
    throw ReportError(file + ": " + (tooDeep ? JsonReader::TooDeep() : "not valid JSON"));
  const nlohmann::json& doc = *parsed;
  if (!doc.is_object()) throw ReportError(file + ": not a JSON object");
  AdStatsFile stats;
  // A file that does not state its sessions counts as one.
  stats.sessions = 1;
  if (auto it = doc.find("sessions"); it != doc.end())
    stats.sessions = Count(*it, file, "sessions");
  if (auto it = doc.find("playSeconds"); it != doc.end()) {
    // Written as a negated >= so that a NaN is refused too. The upper limit keeps the milliseconds
    // at 10^15 or less, well inside 64 bits.
    if (!it->is_number() || !(it->get<double>() >= 0) || it->get<double>() > 1e12)
      throw ReportError(file + ": playSeconds is " + it->dump() + ", not a number of seconds");
    // Time is kept in whole milliseconds, so sums stay exact; 12.3456 seconds becomes 12346.
    stats.playMs = std::llround(it->get<double>() * 1000);
  }
  for (auto net = doc.begin(); net != doc.end(); ++net) {
    if (!Known(kNetworks, net.key())) continue;  // sessions, playSeconds, or a newer member
    if (!net->is_object()) throw ReportError(file + ": " + net.key() + " is not an object");
    for (auto format = net->begin(); format != net->end(); ++format) {
      // An unknown format is skipped like an unknown network, whereas a known one with the wrong
      // type is an error.
      if (!Known(kFormats, format.key())) continue;
      const std::string where = net.key() + "." + format.key();
      if (!format->is_object()) throw ReportError(file + ": " + where + " is not an object");
      AdCounts counts;
      for (const Member& m : kMembers)
        if (auto it = format->find(m.name); it != format->end())
          counts.*m.field = Count(*it, file, where + "." + m.name);
      // A row of zeros is not stored; Json writes zeros for a missing row anyway.
      if (!counts.Empty()) stats.rows[{net.key(), format.key()}] = counts;
    }
  }
  return stats;
}

std::optional<AdStatsFile> AdStatsFile::ReadFile(const std::string& path) {
  // Opened first and measured open: one look at the folder instead of three.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // Only a missing file, or a path that runs through something that is not a folder, gives an
    // empty result. Other failures throw, so a caller can tell "nothing there" from "could not
    // read".
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;  // no such file
    throw ReportError(path + ": cannot read it (" + std::strerror(errno) + ")");
  }
  std::string text;
  std::string problem;
  struct stat st {};
  // Failures are noted as text at once, before close can change errno, and thrown after the file
  // is closed.
  if (fstat(fd, &st) != 0) {
    problem = std::strerror(errno);
  } else if (S_ISDIR(st.st_mode)) {
    // Opening a folder for reading succeeds, so it has to be recognised here.
    problem = std::strerror(EISDIR);
  } else if (static_cast<std::uintmax_t>(st.st_size) > kMaxFileBytes) {
    ::close(fd);
    throw ReportError(path + ": larger than 1 MB, not ad statistics");
  } else {
    // The extra byte leaves room after the expected content, so the loop goes on to the read that
    // returns 0 at the end of the file.
    text.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t got = 0;
    while (problem.empty() && got < text.size()) {
      // A read may return fewer bytes than asked for, so each one continues after the last; one
      // interrupted by a signal is tried again.
      const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
      if (n > 0)
        got += static_cast<std::size_t>(n);
      else if (n == 0)
        break;
      else if (errno != EINTR)
        problem = std::strerror(errno);
    }
    // Cuts off the unused zero bytes, which would otherwise reach the JSON parser.
    text.resize(got);
  }
  ::close(fd);
  if (!problem.empty()) throw ReportError(path + ": cannot read it (" + problem + ")");
  return Parse(text, path);
}

// Fills only the rows; sessions and play time keep their default values.
AdStatsFile AdStatsFile::FromBackend(const AdBackend& backend) {
  AdStatsFile stats;
  for (AdNetwork n : {AdNetwork::AdMob, AdNetwork::Mediation, AdNetwork::Video})
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded}) {
      const AdStats s = backend.Stats(n, f);
      // Filled by position, so this order must match the order in which AdCounts declares its
      // fields.
      const AdCounts counts{s.loadsRequested, s.filled, s.notFilled, s.shows, s.rewards};
      if (!counts.Empty())
        stats.rows[{std::string(AdNetworkName(n)), std::string(AdFormatName(f))}] = counts;
    }
  return stats;
}

void AdStatsFile::Add(const AdStatsFile& other) {
  sessions += other.sessions;
  playMs += other.playMs;
  // A pair that is new to this set gets its row created by the lookup before the counts are added.
  for (const auto& [key, counts] : other.rows) rows[key].Add(counts);
}

// Gives the rows of this set less those of the other. Rows equal in both disappear, rows found
// only in the other are ignored, and sessions and play time are not subtracted but keep their
// defaults.
AdStatsFile AdStatsFile::Minus(const AdStatsFile& other) const {
  AdStatsFile d;
  for (const auto& [key, counts] : rows) {
    auto it = other.rows.find(key);
    const AdCounts rest = it == other.rows.end() ? counts : counts.Minus(it->second);
    if (!rest.Empty()) d.rows[key] = rest;
  }
  return d;
}

// Writes every known network with every known format, zeros included, so the shape of the document
// does not depend on which ads were used.
nlohmann::json AdStatsFile::Json() const {
  nlohmann::json doc = nlohmann::json::object();
  doc["sessions"] = sessions;
  // Back from milliseconds to seconds: 12346 is written as 12.346, which Parse rounds to 12346
  // again.
  doc["playSeconds"] = static_cast<double>(playMs) / 1000;
  for (const char* net : kNetworks) {
    nlohmann::json formats = nlohmann::json::object();
    for (const char* format : kFormats) {
      auto it = rows.find({net, format});
      const AdCounts c = it == rows.end() ? AdCounts{} : it->second;
      nlohmann::json row = nlohmann::json::object();
      for (const Member& m : kMembers) row[m.name] = c.*m.field;
      formats[format] = row;
    }
    doc[net] = formats;
  }
  return doc;
}

std::string AdStatsFile::Write(const std::string& path) const {
  return AtomicFile::Write(path, Json().dump(2) + "\n");
}

}  // namespace ringside
