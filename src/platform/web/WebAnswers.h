#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace ringside {

// In-process answers to GETs, by exact address: what a scenario's `http` lines set.
// Kept in the device's backends, so a restart keeps them. An address in the table is
// answered from it on the next frame instead of the network; any other address goes to
// the network, unless `networkForOthers` is off (scripts run without a network, so
// they give the same run every time), in which case it cannot connect.
class WebAnswers {
 public:
  struct Answer {
    bool down = false;  // the connection fails
    int status = 200;
    std::string body;
    double latencySeconds = 0;  // real time before the answer; 0: the next frame
  };

  explicit WebAnswers(bool networkForOthers = true) : networkForOthers_(networkForOthers) {}

  void Set(const std::string& url, Answer answer) {
    std::lock_guard lock(mutex_);
    answers_[url] = std::move(answer);
  }
  std::optional<Answer> Find(const std::string& url) const {
    std::lock_guard lock(mutex_);
    auto it = answers_.find(url);
    if (it == answers_.end()) return std::nullopt;
    return it->second;
  }
  bool networkForOthers() const { return networkForOthers_; }

 private:
  mutable std::mutex mutex_;
  std::unordered_map<std::string, Answer> answers_;
  bool networkForOthers_;
};

}  // namespace ringside
