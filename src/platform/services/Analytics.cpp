#include "platform/services/Analytics.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>

namespace ringside {

namespace {

// Room for the events of a session's busiest moments; more only grows the lists.
constexpr std::size_t kEventRoom = 64;
constexpr std::size_t kTextRoom = 8 * 1024;

// True for an empty file too, and when the end cannot be read.
bool EndsWithNewline(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0 || st.st_size <= 0) return true;
  char last = '\n';
  if (pread(fd, &last, 1, st.st_size - 1) != 1) return true;
  return last == '\n';
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The length of the well-formed UTF-8 sequence at the start of `s`, or 0.
std::size_t Utf8Length(std::string_view s) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(0);
  std::size_t length;
  unsigned char low = 0x80, high = 0xBF;  // the second byte's range
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  if (s.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return length;
}

// A JSON string; bytes that are not UTF-8 become U+FFFD, as a JSON reader requires.
void AppendString(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  while (!s.empty()) {
    const auto c = static_cast<unsigned char>(s[0]);
    const std::size_t length = Utf8Length(s);
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      s.remove_prefix(1);
      continue;
    }
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\b') {
      out += "\\b";
    } else if (c == '\f') {
      out += "\\f";
    } else if (c < 0x20) {
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out.append(s.data(), length);
    }
    s.remove_prefix(length);
  }
  out += '"';
}

template <class Number>
void AppendNumber(std::string& out, Number value) {
  fmt::format_to(std::back_inserter(out), "{}", value);
}

// The shortest text that reads back as the same double, always as a decimal number
// ("2.0", not "2"); JSON has no infinity or NaN.
void AppendDouble(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  out.append(text, end);
  if (std::find_if(text, end, [](char c) { return c == '.' || c == 'e'; }) == end) out += ".0";
}

}  // namespace

Analytics::Analytics(std::string filePath, Clock clock, ErrorSink onError)
    : path_(std::move(filePath)), clock_(std::move(clock)), onError_(std::move(onError)) {
  queue_.reserve(kEventRoom);
}

Analytics::~Analytics() {
  Flush();
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (writer_.joinable()) writer_.join();
}

void Analytics::StartWriter() {
  if (writer_.joinable()) return;
  batch_.reserve(kEventRoom);
  text_.reserve(kTextRoom);
  writer_ = std::thread([this] { Run(); });
}

void Analytics::LogEvent(std::string_view name, std::string_view parameter, std::int64_t value) {
  Moment now = clock_ ? clock_() : Moment{};
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    StartWriter();
    queue_.push_back(
        AnalyticsEvent{now.time, now.frame, std::string(name), std::string(parameter), value});
    last_ = queue_.back();
    retry_ = true;
  }
  wake_.notify_one();
}

void Analytics::Flush() {
  std::unique_lock lock(mutex_);
  // Without a writer nothing was ever logged.
  if (stopping_ || !writer_.joinable()) return;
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
  std::string line;
  AppendJsonLine(line, event);
  line.pop_back();
  return line;
}

void Analytics::AppendJsonLine(std::string& out, const AnalyticsEvent& event) {
  out += "{\"event\":";
  AppendString(out, event.name);
  out += ",\"frame\":";
  AppendNumber(out, event.frame);
  out += ",\"parameters\":{";
  AppendString(out, event.parameter);
  out += ':';
  AppendNumber(out, event.value);
  out += "},\"time\":";
  AppendDouble(out, event.time);
  out += "}\n";
}

void Analytics::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || retry_; });
    if (stopping_) break;
    retry_ = false;
    std::uint64_t serving = requested_;
    // The queue takes the batch's empty room: neither list allocates from pass to pass.
    batch_.swap(queue_);
    inFlight_ = batch_.size();
    std::string error;
    bool written = true;
    if (!batch_.empty()) {
      lock.unlock();
      written = Write(error);
      lock.lock();
    }
    inFlight_ = 0;
    if (written) {
      failing_ = false;
    } else {
      // Keep them, oldest first, ahead of anything logged meanwhile.
      queue_.insert(queue_.begin(), std::make_move_iterator(batch_.begin()),
                    std::make_move_iterator(batch_.end()));
      if (!failing_) {
        failing_ = true;
        std::size_t kept = queue_.size();
        lock.unlock();
        if (onError_)
          onError_("Analytics: cannot write " + path_ + " (" + error + "); " +
                   std::to_string(kept) + " events kept in memory");
        lock.lock();
      }
    }
    batch_.clear();
    served_ = std::max(served_, serving);
    passDone_.notify_all();
  }
  passDone_.notify_all();
}

bool Analytics::Write(std::string& error) {
  int fd = ::open(path_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  const bool readable = fd >= 0;
  if (fd < 0 && errno == EACCES) fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  text_.clear();
  // A line torn by a kill or a full disk ends here, so the first event is a line of its own.
  if (readable && !EndsWithNewline(fd)) text_ += '\n';
  for (const AnalyticsEvent& event : batch_) AppendJsonLine(text_, event);
  const bool written = WriteAll(fd, text_);
  ::close(fd);
  if (!written) error = "write failed";
  return written;
}

}  // namespace ringside
