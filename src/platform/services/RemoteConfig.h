#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/CompletionThread.h"
#include "platform/services/ServiceTask.h"
#include "platform/services/ServiceTime.h"
#include "platform/services/ServicesBackend.h"

namespace ringside {

// A stored value that cannot be read as the asked type (or a key with no value at all).
class RemoteValueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class ValueSource { Static, Default, Remote };

// One key's value as the client holds it: the active value, else the default.
class ConfigValue {
 public:
  ConfigValue(std::string key, nlohmann::json value, ValueSource source)
      : key_(std::move(key)), value_(std::move(value)), source_(source) {}

  // Numbers, and text that is a whole number ("2.7", "NaN"); throws RemoteValueError.
  double DoubleValue() const;
  // true/false, 1/0, and the usual words ("true", "yes", "on", "0", ...); throws.
  bool BooleanValue() const;
  std::string StringValue() const;
  ValueSource Source() const { return source_; }

 private:
  [[noreturn]] void Unreadable(std::string_view as) const;
  std::string key_;
  nlohmann::json value_;
  ValueSource source_;
};

enum class LastFetchStatus : int { Success = 0, Failure = 1, Pending = 2 };
enum class FetchFailureReason : int { Invalid = 0, Throttled = 1, Error = 2 };

struct ConfigInfo {
  // Before the first fetch: a failure with no valid reason.
  LastFetchStatus lastFetchStatus = LastFetchStatus::Failure;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
  ServiceTime throttledEndTime;
  ServiceTime fetchTime;  // of the last successful fetch
};

struct RemoteConfigOptions {
  std::string source;     // "file:PATH" (resolved already) or an http:/https: address
  std::string cachePath;  // where fetched and activated values are kept
  double defaultCacheExpirySeconds = 43200;
  double throttleWindowSeconds = 3600;
  int throttleCount = 5;  // fetches from the source allowed in one window
  double httpTimeoutSeconds = 10;
  std::size_t maxBytes = 1 << 20;
  // Whether the device reaches the internet (asked on the completion thread); without
  // it a fetch that needs the server fails. Empty: always.
  std::function<bool()> reachable;
};

// The remote configuration client: defaults, fetch (asynchronous, on the completion
// thread), activation, value reads and the last fetch information. Fetched and
// activated values and the fetch history are kept in the cache file, so they survive a
// restart. Every member is safe from any thread. Made with std::make_shared.
class RemoteConfig : public std::enable_shared_from_this<RemoteConfig> {
 public:
  using ErrorSink = std::function<void(const std::string&)>;

  // `now` reads the engine's real clock on the main thread; the client's own clock goes
  // on from where the cache file left it.
  RemoteConfig(RemoteConfigOptions options, std::shared_ptr<CompletionThread> completions,
               std::shared_ptr<ServicesBackend> backend, std::function<double()> now,
               ErrorSink onError);

  void SetDefaults(const std::map<std::string, nlohmann::json>& defaults);
  // Values younger than the cache expiry are not fetched again.
  ServiceTask<void> FetchAsync(double cacheExpirySeconds);
  ServiceTask<void> FetchAsync();
  // Makes the last fetched values the active ones; false when there is nothing new.
  bool Activate();
  ConfigValue GetValue(std::string_view key) const;
  ConfigInfo Info() const;
  // The client's clock (main thread).
  ServiceTime Now() const;

 private:
  void Fetch(TaskSource<void> source, FetchOutcome outcome, double at, double expiry);
  bool ReadSource(nlohmann::json& document, std::string& error) const;
  void Load();
  void Save();  // under the lock

  RemoteConfigOptions options_;
  std::shared_ptr<CompletionThread> completions_;
  std::shared_ptr<ServicesBackend> backend_;
  std::function<double()> now_;
  ErrorSink onError_;

  mutable std::mutex mutex_;
  double clockBase_ = 0;
  double clockSeen_ = 0;
  nlohmann::json defaults_ = nlohmann::json::object();
  nlohmann::json active_ = nlohmann::json::object();
  nlohmann::json fetched_;  // null until a fetch brought values
  double fetchedAt_ = 0;
  bool fetchedActivated_ = false;
  std::vector<double> fetchTimes_;  // of the source, within the throttle window
  ConfigInfo info_;
};

}  // namespace ringside
