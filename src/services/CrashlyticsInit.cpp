/*
 * Checks the service dependencies as the component awakes and acts on the outcome in a completion
 * that holds the app and the log, not the component, so it can still finish after the component is
 * gone.
 */
#include "services/CrashlyticsInit.h"

#include "platform/engine/Engine.h"
#include "platform/services/ServiceApp.h"
#include "services/DependencyCheckLog.h"

namespace ringside {

void CrashlyticsInit::Bind(TypeBuilder<CrashlyticsInit>&) {}

void CrashlyticsInit::Awake() {
  std::shared_ptr<ServiceApp> app = engine().services().Shared<ServiceApp>();
  if (!app) return;
  std::shared_ptr<Log> log = engine().SharedLog();
  app->CheckAndFixDependenciesAsync().ContinueWith(
      [app, log](const ServiceTask<DependencyStatus>& task) {
        // Result is read only after success; a check that failed or was canceled counts as
        // UnavailableOther.
        DependencyStatus status =
            task.IsCompletedSuccessfully() ? task.Result() : DependencyStatus::UnavailableOther;
        if (status == DependencyStatus::Available)
          app->DefaultInstance();  // crash reporting starts with it
        else
          LogUnresolvedDependencies(*log, status);
      });
}

RINGSIDE_REGISTER_COMPONENT(CrashlyticsInit)

}  // namespace ringside
