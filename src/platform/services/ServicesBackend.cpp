/*
 * Keeps the simulated services' answers for a device behind one mutex. For returns the device's
 * existing instance or builds and registers one from the settings; after that the setters change
 * the answers. The getters return copies, so a caller holds nothing that a later setter could
 * change under it.
 */
#include "platform/services/ServicesBackend.h"

#include "platform/engine/Device.h"
#include "platform/engine/Settings.h"

namespace ringside {

// The match is exact and case-sensitive; unknown text gives nullopt, leaving the fallback to the
// caller.
std::optional<FetchOutcome> ParseFetchOutcome(std::string_view text) {
  if (text == "ok") return FetchOutcome::Ok;
  if (text == "canceled") return FetchOutcome::Canceled;
  if (text == "faulted") return FetchOutcome::Faulted;
  if (text == "throttled") return FetchOutcome::Throttled;
  if (text == "failed") return FetchOutcome::Failed;
  if (text == "pending") return FetchOutcome::Pending;
  return std::nullopt;
}

std::shared_ptr<ServicesBackend> ServicesBackend::For(Device& device, const Settings& settings) {
  // Settings are read only when the backend is first made, so answers set since then are kept.
  if (auto existing = device.backends().Shared<ServicesBackend>()) return existing;
  auto backend = std::make_shared<ServicesBackend>();
  DependencyAnswer answer;
  if (const nlohmann::json* status = settings.Find("services.dependencyStatus")) {
    // A non-string setting is compared as its JSON text, since get<std::string> would throw on it.
    // Text that does not parse leaves the status at Available.
    std::string text = status->is_string() ? status->get<std::string>() : status->dump();
    if (auto parsed = ParseDependencyStatus(text)) answer.status = *parsed;
  }
  answer.delaySeconds = settings.Get<double>("services.dependencyDelaySeconds", 0.0);
  backend->SetDependencies(answer);
  device.backends().Provide<ServicesBackend>(backend);
  return backend;
}

ServicesBackend::DependencyAnswer ServicesBackend::Dependencies() const {
  std::lock_guard lock(mutex_);
  return dependencies_;
}

void ServicesBackend::SetDependencies(DependencyAnswer answer) {
  std::lock_guard lock(mutex_);
  dependencies_ = answer;
}

FetchOutcome ServicesBackend::NextFetch() const {
  std::lock_guard lock(mutex_);
  return nextFetch_;
}

void ServicesBackend::SetNextFetch(FetchOutcome outcome) {
  std::lock_guard lock(mutex_);
  nextFetch_ = outcome;
}

nlohmann::json ServicesBackend::Overrides() const {
  std::lock_guard lock(mutex_);
  return overrides_;
}

void ServicesBackend::SetValue(const std::string& key, nlohmann::json value) {
  std::lock_guard lock(mutex_);
  // Setting a key again replaces its earlier value.
  overrides_[key] = std::move(value);
}

}  // namespace ringside
