/*
 * Start sets two independent strands going. A dependency check installs the in-app defaults when
 * it succeeds, and a delayed fetch ends in FetchComplete, which copies the values into the ad
 * settings container and then handles the service's own status. Both completions carry a shared
 * guard and enter the component only through its Run, and OnDestroy closes that guard. Connect has
 * to run on the main thread before a completion uses the service pointers.
 */
#include "services/MyFireBaseRemoteConfig.h"

#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/ServiceApp.h"

namespace ringside {

namespace {

constexpr double kFetchDelaySeconds = 1.5;
constexpr double kCacheExpirySeconds = 10;

enum class PriorityArray { Ads, Rewarded, Banner };

// One row ties a remote key to its in-app default and to the container slot that receives it, so
// the defaults and the copy cannot drift apart.
struct PriorityKey {
  const char* key;
  int defaultValue;
  PriorityArray array;
  // Index within the chosen array, used without a bounds check: "banner_ad_priority_one" lands in
  // bannerAdsPriorityArray[1]. A new row must fit the array's size.
  std::size_t element;
};

// In table order: the copy goes key by key in this order and stops at an unreadable one.
constexpr PriorityKey kPriorityKeys[] = {
    {"ad_priority_zero", 1, PriorityArray::Ads, 0},
    {"ad_priority_one", 2, PriorityArray::Ads, 1},
    {"ad_priority_two", 0, PriorityArray::Ads, 2},
    {"rewarded_ad_priority_zero", 1, PriorityArray::Rewarded, 0},
    {"rewarded_ad_priority_one", 2, PriorityArray::Rewarded, 1},
    {"rewarded_ad_priority_two", 0, PriorityArray::Rewarded, 2},
    {"banner_ad_priority_zero", 1, PriorityArray::Banner, 0},
    {"banner_ad_priority_one", 0, PriorityArray::Banner, 1},
};
constexpr const char* kShowAdsKey = "show_ads_flag";
constexpr bool kShowAdsDefault = true;

// Returns a reference, so the caller's store changes the container itself and not a copy.
PriorityElement& ElementOf(AdsIdsContainer& container, const PriorityKey& row) {
  switch (row.array) {
    case PriorityArray::Ads:
      return container.adsPriorityArray[row.element];
    case PriorityArray::Rewarded:
      return container.rewardedAdsPriorityArray[row.element];
    // Leaves the switch for the return below it, so the function ends in a return whatever value
    // the row holds.
    case PriorityArray::Banner:
      break;
  }
  return container.bannerAdsPriorityArray[row.element];
}

}  // namespace

// An atomic cannot be copied, so its value is loaded instead. The members not listed take their
// default initializers: the copy has a guard of its own, and no services until its own Connect.
MyFireBaseRemoteConfig::MyFireBaseRemoteConfig(const MyFireBaseRemoteConfig& other)
    : Component(other), dependencyStatus(other.dependencyStatus.load()) {}

void MyFireBaseRemoteConfig::Bind(TypeBuilder<MyFireBaseRemoteConfig>& b) {
  b.Property("dependencyStatus", &MyFireBaseRemoteConfig::GetDependencyStatus,
             &MyFireBaseRemoteConfig::SetDependencyStatus);
  b.Operation("InitializeFirebase", &MyFireBaseRemoteConfig::InitializeFirebase);
  b.Operation("FetchFireBase", &MyFireBaseRemoteConfig::FetchFireBase);
  // The cast picks the overload without arguments; the bare name would be ambiguous.
  b.Operation("SaveRemoteData", static_cast<void (MyFireBaseRemoteConfig::*)()>(
                                    &MyFireBaseRemoteConfig::SaveRemoteData));
  b.Operation("ShowData", &MyFireBaseRemoteConfig::ShowData);
}

void MyFireBaseRemoteConfig::Connect() {
  // The log is assigned last and doubles as the mark that the lookup is done. A completion that
  // calls Connect returns here without touching the engine, and a service that was absent is not
  // looked up again.
  if (log_) return;
  Engine& e = engine();
  remote_ = e.services().Shared<RemoteConfig>();
  app_ = e.services().Shared<ServiceApp>();
  log_ = e.SharedLog();
}

void MyFireBaseRemoteConfig::Start() {
  Connect();
  if (app_) {
    ServiceTask<DependencyStatus> check = app_->CheckAndFixDependenciesAsync();
    // The guard is captured as a shared pointer, so it outlives the component if the check ends
    // late; `this` is used only inside Run.
    check.ContinueWith([this, guard = guard_](const ServiceTask<DependencyStatus>& task) {
      DependencyStatus status =
          task.IsCompletedSuccessfully() ? task.Result() : DependencyStatus::UnavailableOther;
      guard->Run([&] { OnDependencyCheck(status); });
    });
  }
  // Not chained to the check: the fetch starts after 1.5 seconds whatever its state.
  Invoke("FetchFireBase", kFetchDelaySeconds);
}

void MyFireBaseRemoteConfig::OnDestroy() { guard_->Close(); }

void MyFireBaseRemoteConfig::OnDependencyCheck(DependencyStatus status) {
  // Stored before the branch, so a failure is recorded too. A reader that sees Available cannot
  // yet assume the defaults are installed.
  dependencyStatus.store(status);
  if (status == DependencyStatus::Available) {
    InitializeFirebase();
    // app_ needs no null test: this method is reached only from the check that was started on it.
    app_->DefaultInstance();
    log_->Error("Initialized: " + std::string(DependencyStatusName(status)));
  } else {
    log_->Error("Could not resolve all Firebase dependencies: " +
                std::string(DependencyStatusName(status)));
  }
}

void MyFireBaseRemoteConfig::InitializeFirebase() {
  Connect();
  if (!remote_) return;
  std::map<std::string, nlohmann::json> defaults;
  for (const PriorityKey& row : kPriorityKeys) defaults[row.key] = row.defaultValue;
  defaults[kShowAdsKey] = kShowAdsDefault;
  remote_->SetDefaults(defaults);
}

// The form without a result, for binding and for the delayed call by name. The task is dropped, so
// the outcome shows only in the log and the container.
void MyFireBaseRemoteConfig::FetchFireBase() { FetchDataAsync(); }

ServiceTask<void> MyFireBaseRemoteConfig::FetchDataAsync() {
  Connect();
  log_->Info("Fetching data...");
  // Without the service the caller gets a default-made task and no completion is attached.
  if (!remote_) return {};
  // The completion thread has no container instance of its own: it writes the one that
  // is current here, on the main thread, as the fetch starts.
  Ref<AdsIdsContainer> container = AdsIdsContainer::Instance();
  ServiceTask<void> fetchTask = remote_->FetchAsync(kCacheExpirySeconds);
  return fetchTask.ContinueWith([this, guard = guard_, container](const ServiceTask<void>& fetch) {
    guard->Run([&] { FetchComplete(fetch, container.Get()); });
  });
}

// Works in two stages: the task's own outcome decides whether values are copied, then the
// service's last fetch status decides whether they are activated. Cancellation and failure are
// tested first, so the copy runs only for a task that is neither.
void MyFireBaseRemoteConfig::FetchComplete(const ServiceTask<void>& fetch,
                                           AdsIdsContainer* container) {
  if (fetch.IsCanceled()) {
    log_->Info("Fetch canceled.");
  } else if (fetch.IsFaulted()) {
    log_->Info("Fetch encountered an error.");
  } else if (fetch.IsCompleted()) {
    SaveRemoteData(container);  // an unreadable value ends the completion here
    log_->Error("Fetch completed successfully!");
  }

  ConfigInfo info = remote_->Info();
  switch (info.lastFetchStatus) {
    case LastFetchStatus::Success:
      remote_->Activate();
      log_->Info("Remote data loaded and ready (last fetch time " + info.fetchTime.ToString() +
                 ").");
      break;
    case LastFetchStatus::Failure:
      switch (info.lastFetchFailureReason) {
        case FetchFailureReason::Throttled:
          log_->Info("Fetch throttled until " + info.throttledEndTime.ToString());
          break;
        case FetchFailureReason::Error:
          log_->Info("Fetch failed for unknown reason");
          // The maker's line: which file, address or cap it was.
          if (fetch.IsFaulted()) log_->Warning("Remote configuration: " + fetch.Error());
          break;
        case FetchFailureReason::Invalid:
          break;
      }
      break;
    case LastFetchStatus::Pending:
      log_->Info("Latest Fetch call still pending.");
      break;
  }
}

// The range tests come before the cast because converting an out-of-range double to an integer is
// undefined. 2.9 gives 2, -1.5 gives -1 and 3e9 gives 2147483647. NaN compares false with
// everything, so it needs its own test.
std::int32_t MyFireBaseRemoteConfig::ToPriority(double value) {
  using Limits = std::numeric_limits<std::int32_t>;
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(Limits::max())) return Limits::max();
  if (value <= static_cast<double>(Limits::min())) return Limits::min();
  return static_cast<std::int32_t>(value);
}

void MyFireBaseRemoteConfig::SaveRemoteData() { SaveRemoteData(AdsIdsContainer::Instance()); }

void MyFireBaseRemoteConfig::SaveRemoteData(AdsIdsContainer* container) {
  Connect();
  if (!remote_) return;
  // Values are stored one at a time, not as a set. If reading "rewarded_ad_priority_zero" throws,
  // the three Ads elements are already new while the other five priorities and ShowAdsFlag keep
  // their old values. Without a container the values are still read and only the stores are
  // skipped.
  for (const PriorityKey& row : kPriorityKeys) {
    std::int32_t value = ToPriority(remote_->GetValue(row.key).DoubleValue());
    if (container) ElementOf(*container, row).store(value);
  }
  bool showAds = remote_->GetValue(kShowAdsKey).BooleanValue();
  if (container) container->ShowAdsFlag.store(showAds);
}

// Activates the service's values but leaves the container as it is; copying is SaveRemoteData's
// part.
void MyFireBaseRemoteConfig::ShowData() {
  Connect();
  if (remote_) remote_->Activate();
}

RINGSIDE_REGISTER_COMPONENT(MyFireBaseRemoteConfig)

}  // namespace ringside
