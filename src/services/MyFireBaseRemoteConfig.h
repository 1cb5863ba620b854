#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "ads/AdsIdsContainer.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/services/CompletionGuard.h"
#include "platform/services/DependencyStatus.h"
#include "platform/services/ServiceTask.h"

namespace ringside {

class RemoteConfig;
class ServiceApp;
class Log;

// Connects the game to the remote configuration service: checks the services, installs
// the nine defaults, fetches, and copies the network orders and the show-ads switch into
// the ad settings container. Completions run on the services' completion thread.
class MyFireBaseRemoteConfig : public Component {
 public:
  MyFireBaseRemoteConfig() = default;
  MyFireBaseRemoteConfig(const MyFireBaseRemoteConfig& other);

  static void Bind(TypeBuilder<MyFireBaseRemoteConfig>& b);

  // Written by the dependency-check completion, read anywhere.
  std::atomic<DependencyStatus> dependencyStatus{DependencyStatus::UnavailableOther};

  void Start() override;
  void OnDestroy() override;

  void InitializeFirebase();
  void FetchFireBase();
  ServiceTask<void> FetchDataAsync();
  void SaveRemoteData();
  void ShowData();

  // Truncation toward zero; beyond the 32-bit range the nearest end; NaN gives 0.
  static std::int32_t ToPriority(double value);

 private:
  DependencyStatus GetDependencyStatus() const { return dependencyStatus.load(); }
  void SetDependencyStatus(DependencyStatus status) { dependencyStatus.store(status); }
  // The services, once, on the main thread (completions find them in place).
  void Connect();
  void OnDependencyCheck(DependencyStatus status);
  // The fetch completion, on the completion thread: it writes `container`, the one that
  // was current on the main thread when the fetch started (the thread's own is empty).
  void FetchComplete(const ServiceTask<void>& fetch, AdsIdsContainer* container);
  void SaveRemoteData(AdsIdsContainer* container);

  std::shared_ptr<CompletionGuard> guard_ = std::make_shared<CompletionGuard>();
  std::shared_ptr<RemoteConfig> remote_;
  std::shared_ptr<ServiceApp> app_;
  std::shared_ptr<Log> log_;
};

}  // namespace ringside
