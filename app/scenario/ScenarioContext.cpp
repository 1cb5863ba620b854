/*
 * Builds the machine a script runs on and drives it frame by frame. The device, log, simulated
 * network, extras and frame hooks live as long as the context, while the application is replaced
 * by Restart and ChangeSetting. One flag, started_, decides whether a start still has to happen
 * and whether settings may change.
 */
#include "scenario/ScenarioContext.h"

#include <cmath>
#include <ostream>

#include "platform/engine/TypeRegistry.h"
#include "platform/framework/net/SimulatedNetwork.h"
#include "platform/prefs/PrefStore.h"
#include "platform/web/WebAnswers.h"

namespace ringside {

GameObject* EngineResolver::ResolveObject(std::string_view path) { return engine_.Find(path); }

Prefab EngineResolver::ResolvePrefab(std::string_view name) { return engine_.PrefabNamed(name); }

ScenarioContext::ScenarioContext(Settings settings, std::string dataDir, std::ostream& out)
    : settings_(std::move(settings)),
      dataDir_(std::move(dataDir)),
      out_(out),
      log_(std::make_shared<Log>()) {
  // The sink holds this context's address, so the context must stay in place while the log can
  // still write.
  log_->SetSink([this](const LogEntry& entry) { out_ << Log::Format(entry) << '\n'; });
  // Scripts never reach the network: addresses without an `http` answer cannot connect.
  device_.backends().Provide<WebAnswers>(std::make_shared<WebAnswers>(false));
  // Nor a real network for network play: a simulated one where nobody else is, unless the
  // script brings another machine (`net host`, `net join`).
  network_ = std::make_shared<SimulatedNetwork>(settings_.Get<std::uint32_t>("engine.seed", 1));
  device_.backends().Provide<NetTransportFactory>(
      std::shared_ptr<NetTransportFactory>(network_->MakeFactory(kScriptAddress)));
  // Comes after the backends are provided, so the application finds them on the device from the
  // beginning.
  app_ = std::make_unique<Application>(settings_, dataDir_, device_, log_);
}

ScenarioContext::~ScenarioContext() { Finish(); }

PrefStore& ScenarioContext::prefs() { return app_->prefs(); }

void ScenarioContext::Start() {
  if (started_) return;
  // Set before the call, so an EnsureStarted from within the start returns at once.
  started_ = true;
  app_->Start();
}

void ScenarioContext::EnsureStarted() { Start(); }

void ScenarioContext::BeginWithoutScene() {
  if (started_) return;
  // Shares the flag with Start, so a later EnsureStarted does not load scene 0 over the script's
  // own choice.
  started_ = true;
  app_->Begin();
}

GameObject& ScenarioContext::RequireObject(const std::string& path) {
  GameObject* object = Object(path);
  if (!object) throw ScenarioFailure("no object at " + path);
  return *object;
}

void ScenarioContext::Restart() {
  app_->Quit();
  auto prototypes = app_->engine().prototypes();  // the content is read once per script
  // The old application is destroyed before the next is built; assigning directly would have both
  // alive over the same data folder for a moment.
  app_.reset();
  app_ = std::make_unique<Application>(settings_, dataDir_, device_, log_, std::move(prototypes));
  if (afterRestart) afterRestart();
  // Without this, Start would take the new application for a running one and return early.
  started_ = false;
  Start();
}

void ScenarioContext::ChangeSetting(const std::string& path, nlohmann::json value) {
  if (started_) throw ScenarioFailure("settings change before start only");
  settings_.Set(path, std::move(value));
  // The application received its settings when it was built, so a change needs a new one. It stays
  // unstarted, and afterRestart is not called.
  app_->Quit();
  auto prototypes = app_->engine().prototypes();
  app_.reset();
  app_ = std::make_unique<Application>(settings_, dataDir_, device_, log_, std::move(prototypes));
}

void ScenarioContext::RunFrames(std::uint64_t frames) {
  // The simulated network's clock goes with the script's frames.
  const double frame = 1.0 / engine().config().frameRate;
  for (std::uint64_t i = 0; i < frames; ++i) {
    engine().Frame();
    // The network moves after the script's engine and before the hooks, so another machine's frame
    // sees the new time. A hook must not add hooks, as that could invalidate this loop.
    network_->Advance(frame);
    for (const auto& hook : frameHooks_) hook();
    if (afterFrame) afterFrame();
  }
}

void ScenarioContext::RunSeconds(double seconds) {
  if (seconds <= 0) return;
  // Rounds to the nearest frame: at 60 frames a second, 0.51 seconds is 30.6 and runs 31 frames,
  // while 0.005 seconds runs none.
  RunFrames(static_cast<std::uint64_t>(std::llround(seconds * engine().config().frameRate)));
}

void ScenarioContext::Finish() {
  if (app_) app_->Quit();
}

const TypeInfo& ScenarioContext::TypeNamed(const std::string& name) {
  const TypeInfo* type = TypeRegistry::Instance().Find(name);
  if (!type) throw ScenarioFailure("unknown type " + name);
  return *type;
}

Component* ScenarioContext::Instance(const TypeInfo& type) {
  Component* c = engine().FindByType(type);
  if (!c) throw ScenarioFailure("no instance of " + type.name + " in the loaded scenes");
  return c;
}

bool SameValue(const nlohmann::json& a, const nlohmann::json& b) {
  if (a.is_number() && b.is_number()) {
    // Two integers are compared exactly; a float on either side brings in the tolerance.
    if (a.is_number_float() || b.is_number_float()) {
      double x = a.get<double>(), y = b.get<double>();
      if (std::isnan(x) || std::isnan(y)) return std::isnan(x) && std::isnan(y);
      // The tolerance grows with the larger value but not below 1e-4: 1000 and 1000.05 are the
      // same, 0 and 0.0002 are not.
      return std::fabs(x - y) <= 1e-4 * std::max(1.0, std::max(std::fabs(x), std::fabs(y)));
    }
    return a == b;
  }
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!SameValue(a[i], b[i])) return false;
    return true;
  }
  if (a.is_object() && b.is_object()) {
    // With equal sizes, finding each key of one in the other proves that neither has extra keys.
    if (a.size() != b.size()) return false;
    for (auto it = a.begin(); it != a.end(); ++it) {
      auto other = b.find(it.key());
      if (other == b.end() || !SameValue(*it, *other)) return false;
    }
    return true;
  }
  return a == b;
}

}  // namespace ringside
