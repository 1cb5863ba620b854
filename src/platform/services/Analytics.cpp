/*
 * Appends events to a file as JSON lines on a thread of its own, so logging does no file work.
 * LogEvent queues an event under the mutex and wakes the thread; Run swaps the whole queue out,
 * writes it unlocked and puts it back if that fails. Flush takes a numbered ticket and waits for a
 * pass begun after it to end, written or not.
 */
#include "platform/services/Analytics.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

namespace ringside {

namespace {

// True for a missing or empty file too.
bool EndsWithNewline(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in || in.tellg() <= 0) return true;
  in.seekg(-1, std::ios::end);
  char last = '\n';
  in.get(last);
  return last == '\n';
}

}  // namespace

Analytics::Analytics(std::string filePath, Clock clock, ErrorSink onError)
    : path_(std::move(filePath)), clock_(std::move(clock)), onError_(std::move(onError)) {
  writer_ = std::thread([this] { Run(); });
}

Analytics::~Analytics() {
  // Run leaves its loop on stopping_ without writing the queue, so the last pass has to come
  // before the flag is set.
  Flush();
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  writer_.join();
}

void Analytics::LogEvent(std::string_view name, std::string_view parameter, std::int64_t value) {
  Moment now = clock_ ? clock_() : Moment{};
  AnalyticsEvent event{now.time, now.frame, std::string(name), std::string(parameter), value};
  {
    std::lock_guard lock(mutex_);
    last_ = event;
    queue_.push_back(std::move(event));
    retry_ = true;
  }
  wake_.notify_one();
}

void Analytics::Flush() {
  std::unique_lock lock(mutex_);
  if (stopping_) return;
  std::uint64_t ticket = ++requested_;
  retry_ = true;
  wake_.notify_one();
  passDone_.wait(lock, [&] { return served_ >= ticket || stopping_; });
}

std::optional<AnalyticsEvent> Analytics::LastEvent() const {
  std::lock_guard lock(mutex_);
  return last_;
}

std::size_t Analytics::Unwritten() const {
  std::lock_guard lock(mutex_);
  return queue_.size() + inFlight_;
}

std::string Analytics::ToJsonLine(const AnalyticsEvent& event) {
  nlohmann::json line = {{"time", event.time},
                         {"frame", event.frame},
                         {"event", event.name},
                         {"parameters", {{event.parameter, event.value}}}};
  return line.dump();
}

void Analytics::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || retry_; });
    if (stopping_) break;
    // Cleared before the write: an event logged meanwhile starts another pass, while a failed
    // batch waits for the next event or Flush instead of being retried in a tight loop.
    retry_ = false;
    // With requested_ at 3 here, a Flush arriving during the write takes ticket 4 and waits for
    // the next pass.
    std::uint64_t serving = requested_;
    std::deque<AnalyticsEvent> batch;
    batch.swap(queue_);
    inFlight_ = batch.size();
    std::string error;
    bool written = true;
    if (!batch.empty()) {
      lock.unlock();
      written = Write(batch, error);
      lock.lock();
    }
    // Reset under the same lock that puts a failed batch back, so Unwritten never counts its
    // events twice.
    inFlight_ = 0;
    if (written) {
      failing_ = false;
    } else {
      // Keep them, oldest first, ahead of anything logged meanwhile.
      for (auto it = batch.rbegin(); it != batch.rend(); ++it) queue_.push_front(std::move(*it));
      if (!failing_) {
        failing_ = true;
        std::size_t kept = queue_.size();
        // The sink runs without the mutex, so it can call LogEvent without deadlocking.
        lock.unlock();
        if (onError_)
          onError_("Analytics: cannot write " + path_ + " (" + error + "); " +
                   std::to_string(kept) + " events kept in memory");
        lock.lock();
      }
    }
    served_ = std::max(served_, serving);
    passDone_.notify_all();
  }
  passDone_.notify_all();
}

bool Analytics::Write(const std::deque<AnalyticsEvent>& batch, std::string& error) {
  std::string text;
  // A line torn by a kill or a full disk ends here, so the first event is a line of its own.
  if (!EndsWithNewline(path_)) text += '\n';
  for (const auto& event : batch) text += ToJsonLine(event) + '\n';
  std::ofstream out(path_, std::ios::binary | std::ios::app);
  if (!out) {
    error = std::strerror(errno);
    return false;
  }
  out << text;
  out.flush();
  if (!out) {
    error = "write failed";
    return false;
  }
  return true;
}

}  // namespace ringside
