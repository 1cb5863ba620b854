/*
 * Answers the dependency check with a delayed job on the completion thread and creates the default
 * app instance on first request, under mutex_.
 */
#include "platform/services/ServiceApp.h"

namespace ringside {

ServiceApp::ServiceApp(std::shared_ptr<CompletionThread> completions,
                       std::shared_ptr<ServicesBackend> backend, std::function<double()> now)
    : completions_(std::move(completions)), backend_(std::move(backend)), now_(std::move(now)) {}

ServiceTask<DependencyStatus> ServiceApp::CheckAndFixDependenciesAsync() {
  TaskSource<DependencyStatus> source(completions_);
  ServicesBackend::DependencyAnswer answer = backend_->Dependencies();
  // A start of 10 and a delay of 0.5 hold the job until a pump reaches 10.5.
  double start = completions_->OnThisThread() ? completions_->PumpTime() : now_();
  completions_->Schedule(start + answer.delaySeconds,
                         [source, status = answer.status]() mutable { source.SetResult(status); });
  return source.Task();
}

const ServiceAppInstance& ServiceApp::DefaultInstance() {
  std::lock_guard lock(mutex_);
  // Set once and not reset, so the returned reference stays valid for the life of this object.
  if (!defaultInstance_) defaultInstance_ = ServiceAppInstance{"[DEFAULT]"};
  return *defaultInstance_;
}

bool ServiceApp::HasDefaultInstance() const {
  std::lock_guard lock(mutex_);
  return defaultInstance_.has_value();
}

}  // namespace ringside
