#include "services/FireBaseAnalyticsInitializer.h"

#include "platform/engine/Engine.h"
#include "platform/services/ServiceApp.h"
#include "services/DependencyCheckLog.h"

namespace ringside {

void FireBaseAnalyticsInitializer::Bind(TypeBuilder<FireBaseAnalyticsInitializer>&) {}

void FireBaseAnalyticsInitializer::Start() {
  ServiceApp* app = engine().services().Get<ServiceApp>();
  if (!app) return;
  // The completion only logs, so it holds the log and not this component: the boot
  // scene may be gone by the time the check ends.
  std::shared_ptr<Log> log = engine().SharedLog();
  app->CheckAndFixDependenciesAsync().ContinueWith(
      [log](const ServiceTask<DependencyStatus>& task) {
        DependencyStatus status =
            task.IsCompletedSuccessfully() ? task.Result() : DependencyStatus::UnavailableOther;
        if (status != DependencyStatus::Available) LogUnresolvedDependencies(*log, status);
      });
}

RINGSIDE_REGISTER_COMPONENT(FireBaseAnalyticsInitializer)

}  // namespace ringside
