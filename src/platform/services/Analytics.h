#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace ringside {

struct AnalyticsEvent {
  double time = 0;          // engine game time when it was logged
  std::uint64_t frame = 0;  // engine frame count when it was logged
  std::string name;
  std::string parameter;
  std::int64_t value = 0;
};

// The analytics service: events are queued on the main thread and a writer thread of its
// own (started with the first event) appends them, one JSON object per line, to the
// events file. Events that cannot be written stay in memory (one error line per failure
// run) and are tried again with the next event or flush.
//
// Queue, batch and line text keep their room between passes, so once a session has
// logged its first events neither thread allocates for an event whose name and parameter
// fit a short string.
class Analytics {
 public:
  // Predefined event and parameter names.
  static constexpr std::string_view kEventLevelStart = "level_start";
  static constexpr std::string_view kEventLevelUp = "level_up";
  static constexpr std::string_view kEventLevelEnd = "level_end";
  static constexpr std::string_view kParameterScore = "score";

  struct Moment {
    double time = 0;
    std::uint64_t frame = 0;
  };
  using Clock = std::function<Moment()>;
  using ErrorSink = std::function<void(const std::string&)>;

  Analytics(std::string filePath, Clock clock, ErrorSink onError);
  ~Analytics();  // flushes, then ends the writer
  Analytics(const Analytics&) = delete;
  Analytics& operator=(const Analytics&) = delete;

  void LogEvent(std::string_view name, std::string_view parameter, std::int64_t value);
  // Returns once every event logged so far is written, or kept after a failure.
  void Flush();

  std::optional<AnalyticsEvent> LastEvent() const;
  std::size_t Unwritten() const;  // queued or kept after a failed write
  const std::string& FilePath() const { return path_; }

  static std::string ToJsonLine(const AnalyticsEvent& event);
  // The same line, with its newline, at the end of `out`.
  static void AppendJsonLine(std::string& out, const AnalyticsEvent& event);

 private:
  void StartWriter();  // under the lock
  void Run();
  bool Write(std::string& error);  // batch_

  std::string path_;
  Clock clock_;
  ErrorSink onError_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable passDone_;
  std::vector<AnalyticsEvent> queue_;
  std::vector<AnalyticsEvent> batch_;  // the writer's: taken from the queue, being written
  std::string text_;                   // the writer's: the batch's lines
  std::size_t inFlight_ = 0;
  std::optional<AnalyticsEvent> last_;
  bool retry_ = false;    // something new to try since the last pass
  bool failing_ = false;  // the last write failed (its error is logged)
  std::uint64_t requested_ = 0;
  std::uint64_t served_ = 0;
  bool stopping_ = false;
  std::thread writer_;
};

}  // namespace ringside
