#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace ringside {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
};

// The engine's debug log. Written from the main thread and from service completion
// threads, so every access takes the lock; entries are kept in order for tests.
class Log {
 public:
  using Sink = std::function<void(const LogEntry&)>;

  void Info(std::string_view text) { Write(LogLevel::Info, text); }
  void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, text); }
  void Write(LogLevel level, std::string_view text);

  // A copy, taken under the lock, of the entries from `first` on.
  std::vector<LogEntry> EntriesFrom(std::size_t first) const;
  std::size_t Size() const;
  // With `withKeptEntries` the sink first gets every entry kept so far (lines written
  // before a host could show them, such as start-up problems), in order.
  void SetSink(Sink sink, bool withKeptEntries = false);
  // Entries are kept for expectations; a long soak can turn keeping off.
  void SetKeepEntries(bool keep);

  static std::string_view LevelName(LogLevel level);
  static std::string Format(const LogEntry& entry);  // "[info] text"

 private:
  mutable std::mutex mutex_;
  std::vector<LogEntry> entries_;
  std::size_t dropped_ = 0;
  bool keep_ = true;
  Sink sink_;
};

}  // namespace ringside
