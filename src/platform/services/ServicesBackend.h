#pragma once

#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/DependencyStatus.h"

namespace ringside {

class Device;
class Settings;

// How the simulated remote configuration server ends the next fetches.
enum class FetchOutcome {
  Ok,         // the document is fetched from the source (cache and throttling apply)
  Canceled,   // the operation is canceled; the last fetch information is unchanged
  Faulted,    // the operation faults; the last fetch information is unchanged
  Throttled,  // the operation faults; the last fetch is reported as throttled
  Failed,     // the operation faults; the last fetch is reported as failed (error)
  Pending,    // the operation completes while an earlier fetch is still reported pending
};

std::optional<FetchOutcome> ParseFetchOutcome(std::string_view text);

// The answers of the simulated services, kept with the device so that they outlive a
// restart: the dependency check's status and delay, the server's own values laid over
// the remote document, and how fetches end. Safe from any thread.
class ServicesBackend {
 public:
  // The device's backend, made from the settings the first time.
  static std::shared_ptr<ServicesBackend> For(Device& device, const Settings& settings);

  struct DependencyAnswer {
    DependencyStatus status = DependencyStatus::Available;
    double delaySeconds = 0;  // real time until the check completes
  };
  DependencyAnswer Dependencies() const;
  void SetDependencies(DependencyAnswer answer);

  FetchOutcome NextFetch() const;
  void SetNextFetch(FetchOutcome outcome);

  // Values the server holds for these keys, over the source document.
  nlohmann::json Overrides() const;
  void SetValue(const std::string& key, nlohmann::json value);

 private:
  mutable std::mutex mutex_;
  DependencyAnswer dependencies_;
  FetchOutcome nextFetch_ = FetchOutcome::Ok;
  nlohmann::json overrides_ = nlohmann::json::object();
};

}  // namespace ringside
