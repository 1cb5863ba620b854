/*
 * Hands each log entry to the sink, the kept list or both, with one mutex guarding all the state.
 * The sink runs while that mutex is held, so it must not call back into the same log.
 */
#include "platform/engine/Log.h"

namespace ringside {

void Log::Write(LogLevel level, std::string_view text) {
  std::lock_guard lock(mutex_);
  if (!sink_ && !keep_) {
    ++dropped_;  // nobody reads it: no copy of the text
    return;
  }
  LogEntry entry{level, std::string(text)};
  if (sink_) sink_(entry);
  if (keep_) {
    entries_.push_back(std::move(entry));
  } else {
    // Counts what was not kept, even when the sink received it.
    ++dropped_;
  }
}

std::vector<LogEntry> Log::EntriesFrom(std::size_t first) const {
  std::lock_guard lock(mutex_);
  // With 5 entries, first = 3 gives the last two and first = 5 gives none.
  if (first >= entries_.size()) return {};
  return {entries_.begin() + static_cast<std::ptrdiff_t>(first), entries_.end()};
}

std::size_t Log::Size() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

void Log::SetSink(Sink sink, bool withKeptEntries) {
  std::lock_guard lock(mutex_);
  sink_ = std::move(sink);
  // Replayed under the same lock, so no new entry can reach the sink ahead of the older ones.
  if (withKeptEntries && sink_)
    for (const LogEntry& entry : entries_) sink_(entry);
}

void Log::SetKeepEntries(bool keep) {
  std::lock_guard lock(mutex_);
  keep_ = keep;
}

std::string_view Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

std::string Log::Format(const LogEntry& entry) {
  std::string line = "[";
  line += LevelName(entry.level);
  line += "] ";
  line += entry.text;
  return line;
}

}  // namespace ringside
