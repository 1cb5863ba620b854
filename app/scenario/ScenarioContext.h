#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Application.h"
#include "platform/engine/Device.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Services.h"
#include "platform/engine/Settings.h"
#include "scenario/ScenarioLine.h"

namespace ringside {

class PrefStore;
class SimulatedNetwork;
struct TypeInfo;
class Component;

// Resolves "@/path" against the loaded scenes and "prefab:Name" against the templates.
class EngineResolver : public ReferenceResolver {
 public:
  explicit EngineResolver(Engine& engine) : engine_(engine) {}
  GameObject* ResolveObject(std::string_view path) override;
  Prefab ResolvePrefab(std::string_view name) override;

 private:
  Engine& engine_;
};

// The state one script runs against: the device, the data folder, the application of
// the moment (rebuilt by `restart`) and the position of the log expectations.
class ScenarioContext {
 public:
  ScenarioContext(Settings settings, std::string dataDir, std::ostream& out);
  ~ScenarioContext();

  Device& device() { return device_; }
  Application& app() { return *app_; }
  Engine& engine() { return app_->engine(); }
  PrefStore& prefs();
  const Settings& settings() const { return settings_; }
  Log& log() { return *log_; }
  std::ostream& out() { return out_; }
  // Per-subsystem state of the script's own commands (pending inputs and such).
  Services& extras() { return extras_; }
  // The simulated network the script's machine plays network games on, at kScriptAddress.
  const std::shared_ptr<SimulatedNetwork>& network() const { return network_; }
  static constexpr const char* kScriptAddress = "10.0.0.1";

  bool started() const { return started_; }
  void Start();  // scene 0
  void EnsureStarted();
  void BeginWithoutScene();  // started, but the script loads the first scene
  void Restart();
  void Finish();  // quit at the end of the script
  // A value of the settings file, before the application starts: the application is
  // built again over the same data folder with it.
  void ChangeSetting(const std::string& path, nlohmann::json value);

  // Whole frames (or that much real time in frames), each followed by `afterFrame`.
  void RunFrames(std::uint64_t frames);
  void RunSeconds(double seconds);
  // Called after every frame a command runs: a drawn run draws it.
  std::function<void()> afterFrame;
  // Run after each of the script's frames, before afterFrame (another machine's frame).
  void AddFrameHook(std::function<void()> hook) { frameHooks_.push_back(std::move(hook)); }
  // Called when `restart` has built the new application, before it starts: a drawn run
  // hears it.
  std::function<void()> afterRestart;

  // Log expectations: entries after the last matched one.
  std::size_t logCursor = 0;

  // Finds the component for "Type" (active one first) or throws a failure.
  Component* Instance(const TypeInfo& type);
  const TypeInfo& TypeNamed(const std::string& name);
  GameObject* Object(const std::string& path) { return engine().Find(path); }
  // The object at `path`; a failed expectation naming the path when there is none.
  GameObject& RequireObject(const std::string& path);

 private:
  Settings settings_;
  std::string dataDir_;
  std::ostream& out_;
  Device device_;
  std::shared_ptr<Log> log_;
  std::unique_ptr<Application> app_;
  Services extras_;
  std::shared_ptr<SimulatedNetwork> network_;
  std::vector<std::function<void()>> frameHooks_;
  bool started_ = false;
};

// JSON values compared as values: numbers by value (floats within a small tolerance).
bool SameValue(const nlohmann::json& a, const nlohmann::json& b);

}  // namespace ringside
