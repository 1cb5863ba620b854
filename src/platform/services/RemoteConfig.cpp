/*
 * Serves key-to-value settings read from a file or a web address, with defaults underneath. A
 * fetch is scheduled on the completion thread, passes the cache age, connectivity and throttle
 * checks, and leaves a new document in fetched_; readers see it only once Activate copies it to
 * active_. GetValue looks in active_, then in defaults_, and wraps the result in a ConfigValue
 * that converts when read. Load restores the state during construction and Save writes it when a
 * fetch or an activation changes it; mutex_ guards that state between threads.
 */
#include "platform/services/RemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/JsonReader.h"
#include "platform/services/HttpGet.h"
#include "platform/web/WebAddress.h"

namespace ringside {

namespace {

std::string Lower(std::string text) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char above 127 may be.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// At most `maxBytes`, read before anything beyond them: a huge file or an endless one
// (a device, a pipe) is refused without being held.
bool ReadFileCapped(const std::string& path, std::size_t maxBytes, std::string& text,
                    std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open the file";
    return false;
  }
  text.clear();
  char buffer[16 * 1024];
  // The last, partial block makes read fail yet still counts in gcount: a 20000-byte file gives
  // 16384 bytes, then 3616, then a read of none that ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > maxBytes) {
      error = "File over the size cap of " + std::to_string(maxBytes) + " bytes";
      return false;
    }
  }
  return true;
}

}  // namespace

// ---- values ----

void ConfigValue::Unreadable(std::string_view as) const {
  // Static means the key was in neither document. A null stored under a key has another source and
  // gets the second message.
  if (source_ == ValueSource::Static)
    throw RemoteValueError("no value for remote key \"" + key_ + "\"");
  throw RemoteValueError("remote key \"" + key_ + "\" cannot be read as " + std::string(as) + ": " +
                         value_.dump());
}

double ConfigValue::DoubleValue() const {
  if (value_.is_number()) return value_.get<double>();
  if (value_.is_string()) {
    const std::string& text = value_.get_ref<const std::string&>();
    double number = 0;
    // from_chars ignores the locale and must consume the whole text: "2.7" passes, while "2.7x"
    // stops early and is refused.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (!text.empty() && error == std::errc() && end == text.data() + text.size()) return number;
    // Beyond the range of a double: infinity or zero, as the C reader gives.
    if (error == std::errc::result_out_of_range && end == text.data() + text.size())
      return std::strtod(text.c_str(), nullptr);
  }
  Unreadable("a number");
}

bool ConfigValue::BooleanValue() const {
  if (value_.is_boolean()) return value_.get<bool>();
  if (value_.is_number_integer() || value_.is_number_unsigned()) {
    // Only 0 and 1 count as booleans; 2 falls through to the throw, and so does the floating-point
    // 1.0.
    auto n = value_.get<std::int64_t>();
    if (n == 0 || n == 1) return n == 1;
  }
  if (value_.is_string()) {
    std::string word = Lower(value_.get<std::string>());
    for (const char* yes : {"1", "true", "t", "yes", "y", "on"})
      if (word == yes) return true;
    for (const char* no : {"0", "false", "f", "no", "n", "off"})
      if (word == no) return false;
  }
  Unreadable("a boolean");
}

// Values that are not text come back as their JSON form, so 2.5 gives "2.5" and an object its
// compact dump; only null throws.
std::string ConfigValue::StringValue() const {
  if (value_.is_string()) return value_.get<std::string>();
  if (value_.is_null()) Unreadable("text");
  return value_.dump();
}

// ---- client ----

RemoteConfig::RemoteConfig(RemoteConfigOptions options,
                           std::shared_ptr<CompletionThread> completions,
                           std::shared_ptr<ServicesBackend> backend, std::function<double()> now,
                           ErrorSink onError)
    : options_(std::move(options)),
      completions_(std::move(completions)),
      backend_(std::move(backend)),
      now_(std::move(now)),
      onError_(std::move(onError)) {
  // Runs without the lock, as no other thread can hold the object yet.
  Load();
}

// Replaces the whole set instead of merging: a key given in an earlier call but not in this one
// loses its default.
void RemoteConfig::SetDefaults(const std::map<std::string, nlohmann::json>& defaults) {
  std::lock_guard lock(mutex_);
  defaults_ = nlohmann::json::object();
  for (const auto& [key, value] : defaults) defaults_[key] = value;
}

// clockBase_ is set only by Load during construction, so it is read here without the lock. With
// 500 restored from the cache and 12 from now_, the moment is 512.
ServiceTime RemoteConfig::Now() const { return {clockBase_ + now_()}; }

ServiceTask<void> RemoteConfig::FetchAsync() {
  return FetchAsync(options_.defaultCacheExpirySeconds);
}

ServiceTask<void> RemoteConfig::FetchAsync(double cacheExpirySeconds) {
  TaskSource<void> source(completions_);
  double realNow = completions_->OnThisThread() ? completions_->PumpTime() : now_();
  // The outcome and the time are taken at the call, not when the job runs, so a later SetNextFetch
  // does not change a fetch already asked for.
  FetchOutcome outcome = backend_->NextFetch();
  double at = clockBase_ + realNow;
  // The job holds the client weakly, so a queued fetch does not keep it alive; if the client is
  // gone by then, the task ends canceled instead of staying pending.
  std::weak_ptr<RemoteConfig> self = weak_from_this();
  completions_->Schedule(realNow, [self, source, outcome, at, cacheExpirySeconds]() mutable {
    if (auto client = self.lock())
      client->Fetch(std::move(source), outcome, at, cacheExpirySeconds);
    else
      source.SetCanceled();
  });
  return source.Task();
}

void RemoteConfig::Fetch(TaskSource<void> source, FetchOutcome outcome, double at, double expiry) {
  // These two outcomes end before the lock and leave the clock, the fetch information and the
  // cache file untouched.
  if (outcome == FetchOutcome::Canceled) return source.SetCanceled();
  if (outcome == FetchOutcome::Faulted) return source.SetError("the fetch request was not sent");
  std::unique_lock lock(mutex_);
  clockSeen_ = std::max(clockSeen_, at);
  // Must be called with the lock held: it records and saves the failure, then unlocks before
  // ending the task. An earlier throttledEndTime stays when the reason is not throttling.
  auto fail = [&](FetchFailureReason reason, double throttledUntil, std::string error) {
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = reason;
    if (reason == FetchFailureReason::Throttled) info_.throttledEndTime = {throttledUntil};
    Save();
    lock.unlock();
    source.SetError(std::move(error));
  };
  switch (outcome) {
    case FetchOutcome::Throttled:
      return fail(FetchFailureReason::Throttled, at + options_.throttleWindowSeconds,
                  "fetching is throttled");
    case FetchOutcome::Failed:
      return fail(FetchFailureReason::Error, 0, "the server could not be reached");
    case FetchOutcome::Pending:
      info_.lastFetchStatus = LastFetchStatus::Pending;
      Save();
      lock.unlock();
      return source.SetResult();
    default:
      break;
  }

  // With fetchedAt_ at 1000 and an expiry of 43200, a call at 44199 is served from the cache and
  // one at 44200 goes on. This path counts no fetch and leaves info_ as it was.
  if (!fetched_.is_null() && at - fetchedAt_ < expiry) {  // young enough: served from the cache
    lock.unlock();
    return source.SetResult();
  }
  // Asked before the throttle, so an attempt while offline uses up none of the allowed fetches.
  // The callback runs under mutex_ and must not call back into members that lock it.
  if (options_.reachable && !options_.reachable())
    return fail(FetchFailureReason::Error, 0, "no internet connection");
  // Times are appended in order, so the front is the oldest. With five allowed per 3600 seconds
  // and fetches at 100, 200, 300, 400 and 500, a sixth at 1000 is throttled until 3700; at 3700
  // the entry for 100 drops out and a fetch is allowed again.
  std::erase_if(fetchTimes_, [&](double t) { return t <= at - options_.throttleWindowSeconds; });
  if (static_cast<int>(fetchTimes_.size()) >= options_.throttleCount) {
    // With no fetch allowed at all (a count of 0) the window starts now.
    const double windowStart = fetchTimes_.empty() ? at : fetchTimes_.front();
    return fail(FetchFailureReason::Throttled, windowStart + options_.throttleWindowSeconds,
                "fetching is throttled");
  }
  // Recorded before the read, so a fetch that fails at the source counts towards the throttle too.
  fetchTimes_.push_back(at);
  // The read may take as long as the HTTP timeout; without the lock, GetValue and the other
  // members are not held up meanwhile.
  lock.unlock();

  nlohmann::json document;
  std::string error;
  bool read = ReadSource(document, error);
  // Taken again before either ending, since fail and Save both need it. A failed read leaves the
  // earlier fetched_ in place.
  lock.lock();
  if (!read) return fail(FetchFailureReason::Error, 0, error);
  fetched_ = std::move(document);
  // The age counts from when the fetch was asked for, not from when the answer came.
  fetchedAt_ = at;
  fetchedActivated_ = false;
  info_.lastFetchStatus = LastFetchStatus::Success;
  info_.lastFetchFailureReason = FetchFailureReason::Invalid;
  info_.fetchTime = {at};
  Save();
  lock.unlock();
  source.SetResult();
}

// Uses only options_ and backend_, which do not change after construction, so Fetch can call it
// unlocked.
bool RemoteConfig::ReadSource(nlohmann::json& document, std::string& error) const {
  const std::string& source = options_.source;
  // Every reason names the file or the address, so that the log says where to look.
  const std::string shown = MaskedAddress(source);
  std::string text;
  if (source.rfind("file:", 0) == 0) {
    if (!ReadFileCapped(source.substr(5), options_.maxBytes, text, error)) {
      error = shown + ": " + error;
      return false;
    }
  } else if (source.rfind("http:", 0) == 0 || source.rfind("https:", 0) == 0) {
    HttpGetResult answer = HttpGet(source, options_.httpTimeoutSeconds, options_.maxBytes);
    if (!answer.ok) {
      error = shown + ": " + answer.error;
      return false;
    }
    text = std::move(answer.body);
  } else {
    error = "unknown remote configuration source: " + shown;
    return false;
  }
  try {
    document = JsonReader::Parse(text, shown);
  } catch (const JsonError& e) {
    error = e.what();
    return false;
  }
  if (!document.is_object()) {
    error = shown + ": not an object of key to value";
    return false;
  }
  // Held in a named variable because items() only refers to the object it walks. The server's
  // values replace those of the document and add keys it lacks.
  const nlohmann::json overrides = backend_->Overrides();
  for (const auto& [key, value] : overrides.items()) document[key] = value;
  return true;
}

bool RemoteConfig::Activate() {
  std::lock_guard lock(mutex_);
  if (fetched_.is_null() || fetchedActivated_) return false;
  // Copied, not moved: Fetch still needs fetched_ to be non-null for its cache age check.
  active_ = fetched_;
  fetchedActivated_ = true;
  Save();
  return true;
}

ConfigValue RemoteConfig::GetValue(std::string_view key) const {
  std::lock_guard lock(mutex_);
  std::string name(key);
  // A key present in active_ wins even when its value is null; the default is used only when the
  // key is absent.
  if (auto it = active_.find(name); it != active_.end())
    return ConfigValue(name, *it, ValueSource::Remote);
  if (auto it = defaults_.find(name); it != defaults_.end())
    return ConfigValue(name, *it, ValueSource::Default);
  return ConfigValue(name, nullptr, ValueSource::Static);
}

ConfigInfo RemoteConfig::Info() const {
  std::lock_guard lock(mutex_);
  return info_;
}

// ---- the cache file ----

void RemoteConfig::Load() {
  AtomicFile::RemoveStale(options_.cachePath);
  std::error_code ec;
  if (!std::filesystem::exists(options_.cachePath, ec)) return;
  try {
    // The cache holds the fetched and the active document one level down.
    nlohmann::json cache = JsonReader::ParseFile(options_.cachePath, JsonReader::kMaxDepth + 1);
    if (!cache.is_object()) throw JsonError(options_.cachePath + ": not an object");
    nlohmann::json active = cache.value("active", nlohmann::json::object());
    nlohmann::json fetched = cache.value("fetched", nlohmann::json());
    const nlohmann::json last = cache.value("lastFetch", nlohmann::json::object());
    ConfigInfo info;
    // The fallbacks 1 and 0 are Failure and Invalid, the same as a fresh ConfigInfo.
    info.lastFetchStatus = static_cast<LastFetchStatus>(last.value("status", 1));
    info.lastFetchFailureReason = static_cast<FetchFailureReason>(last.value("reason", 0));
    info.throttledEndTime = {last.value("throttledUntil", 0.0)};
    info.fetchTime = {last.value("fetchTime", 0.0)};
    auto fetchTimes = cache.value("fetchTimes", std::vector<double>{});
    double clock = cache.value("clock", 0.0);
    double fetchedAt = cache.value("fetchedAt", 0.0);
    bool fetchedActivated = cache.value("fetchedActivated", false);
    if (!active.is_object()) active = nlohmann::json::object();
    if (!fetched.is_object()) fetched = nullptr;

    // Members are assigned only after every field was read, because value() throws on a wrong
    // type; a damaged file thus leaves none of them half loaded.
    clockBase_ = clockSeen_ = clock;
    active_ = std::move(active);
    fetched_ = std::move(fetched);
    fetchedAt_ = fetchedAt;
    fetchedActivated_ = fetchedActivated;
    fetchTimes_ = std::move(fetchTimes);
    info_ = info;
  } catch (const std::exception& e) {
    // A damaged cache only costs a fetch: it is kept aside for a look, and the game starts
    // as a fresh install does.
    const std::string aside = options_.cachePath + ".unreadable";
    std::filesystem::rename(options_.cachePath, aside, ec);
    if (onError_)
      onError_("Remote config cache " + options_.cachePath + " is damaged (" + e.what() + "); " +
               (ec ? "it cannot be moved aside" : "moved to " + aside) + ", starting without it");
  }
}

// The enums are stored as numbers, so renumbering them would change the meaning of existing cache
// files. onError_ is called with the lock held and must not call back into the client.
void RemoteConfig::Save() {
  nlohmann::json cache = {
      {"clock", clockSeen_},
      {"active", active_},
      {"fetched", fetched_},
      {"fetchedAt", fetchedAt_},
      {"fetchedActivated", fetchedActivated_},
      {"fetchTimes", fetchTimes_},
      {"lastFetch",
       {{"status", static_cast<int>(info_.lastFetchStatus)},
        {"reason", static_cast<int>(info_.lastFetchFailureReason)},
        {"throttledUntil", info_.throttledEndTime.seconds},
        {"fetchTime", info_.fetchTime.seconds}}},
  };
  // Compact: indenting costs room with every level of nesting.
  if (std::string error = AtomicFile::Write(options_.cachePath, cache.dump() + '\n');
      !error.empty() && onError_)
    // Values stay in memory for this run; only the next start loses them.
    onError_("Remote config cache " + options_.cachePath + " cannot be written (" + error + ")");
}

}  // namespace ringside
