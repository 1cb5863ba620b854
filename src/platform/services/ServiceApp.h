#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/services/CompletionThread.h"
#include "platform/services/DependencyStatus.h"
#include "platform/services/ServiceTask.h"
#include "platform/services/ServicesBackend.h"

namespace ringside {

// The services' app object that remote configuration, analytics and crash reporting
// start with.
struct ServiceAppInstance {
  std::string name;
};

// The services' common start-up: the dependency check and the default app instance.
class ServiceApp {
 public:
  // `now` reads the engine's real clock (main thread).
  ServiceApp(std::shared_ptr<CompletionThread> completions,
             std::shared_ptr<ServicesBackend> backend, std::function<double()> now);

  // Completes on the completion thread with the device's status, after the backend's
  // delay.
  ServiceTask<DependencyStatus> CheckAndFixDependenciesAsync();
  // Made on first use; safe from any thread.
  const ServiceAppInstance& DefaultInstance();
  bool HasDefaultInstance() const;

  const std::shared_ptr<CompletionThread>& completions() const { return completions_; }

 private:
  std::shared_ptr<CompletionThread> completions_;
  std::shared_ptr<ServicesBackend> backend_;
  std::function<double()> now_;
  mutable std::mutex mutex_;
  std::optional<ServiceAppInstance> defaultInstance_;
};

}  // namespace ringside
