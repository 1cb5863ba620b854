#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/engine/AudioLog.h"
#include "platform/engine/Component.h"
#include "platform/engine/Device.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/OwnedPool.h"
#include "platform/engine/Random.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneError.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Services.h"
#include "platform/engine/Settings.h"

namespace ringside {

struct TypeInfo;
class PrototypeLibrary;

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }

  // The scene's sky material (a name); empty for none.
  const std::string& skybox() const { return skybox_; }
  void SetSkybox(std::string material) { skybox_ = std::move(material); }

 private:
  friend class Engine;
  friend class GameObject;
  std::string name_;
  int buildIndex_;
  std::string skybox_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  bool sweepRoots_ = false;
};

struct EngineConfig {
  int frameRate = 60;
  int fixedStepRate = 60;
  std::uint32_t seed = 1;
  std::string contentDir = "content";
  std::vector<std::string> buildScenes;  // scene names by build index
  std::shared_ptr<Log> log;              // shared across restarts; made when empty
  // The scenes and templates of contentDir as read once for every engine of the process
  // (restarts, simulated sessions); made for this engine alone when empty.
  std::shared_ptr<const PrototypeLibrary> prototypes;
};

// The engine: one main thread, whole frames, objects and components with their hooks,
// timers and routines, scenes and templates. Nothing reads the wall clock.
class Engine {
 public:
  Engine(EngineConfig config, Settings settings, Device& device);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this thread (each engine runs on one thread).
  static Engine& Current();
  static Engine* CurrentOrNull();
  void MakeCurrent();

  Log& log() { return *log_; }
  // For work that may outlive a component (service completions log through it).
  std::shared_ptr<Log> SharedLog() const { return log_; }
  Random& random() { return random_; }
  Services& services() { return services_; }
  Device& device() { return device_; }
  const Settings& settings() const { return settings_; }
  AudioLog& audio() { return audio_; }
  Scheduler& scheduler() { return scheduler_; }
  const EngineConfig& config() const { return config_; }
  const std::shared_ptr<const PrototypeLibrary>& prototypes() const { return config_.prototypes; }

  // Clock.
  double time() const { return time_; }
  double deltaTime() const { return deltaTime_; }
  double unscaledTime() const { return unscaledTime_; }
  double unscaledDeltaTime() const { return 1.0 / config_.frameRate; }
  double timeScale() const { return timeScale_; }
  void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }
  double fixedDeltaTime() const { return 1.0 / config_.fixedStepRate; }
  // Something full-screen of the device's covers the game (an ad): game time stands, so
  // no fixed step runs and game-time timers wait, while frames, work posted from other
  // threads and real-time timers go on. Not the application's pause, and beside the time
  // scale, which the game sets for its own reasons.
  void SetCovered(bool covered) { covered_ = covered; }
  bool IsCovered() const { return covered_; }
  int fixedStepRate() const { return config_.fixedStepRate; }
  std::uint64_t frameCount() const { return frameCount_; }
  std::uint64_t fixedStepCount() const { return fixedStepCount_; }
  bool InFixedStep() const { return inFixedStep_; }

  // Runs whole frames for that much real time (rounded to the nearest frame).
  void Advance(double seconds);
  void RunFrames(std::uint64_t frames);
  void Frame();

  // Thread-safe: runs the work on the main thread at the start of the next frame.
  void Post(std::function<void()> work);
  // The same, left undone should `owner` be gone by then. Work that captures little (a
  // pointer and a number) is posted without allocating.
  void Post(const Entity& owner, std::function<void()> work);

  // Scenes.
  void StartApplication();  // loads scene 0
  bool IsStarted() const { return started_; }
  // During a frame the load happens at the frame's end; between frames at once.
  void LoadScene(int buildIndex);
  void LoadScene(std::string_view name);
  // False when the file could not be loaded now (its one error line is in the log).
  bool LoadSceneFile(const std::string& path);
  int SceneIndex(std::string_view name) const;
  Scene* ActiveScene() const;
  const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes_; }
  void DontDestroyOnLoad(GameObject* object);

  // Templates (content/prefabs/NAME.json), built on first use; throws SceneError.
  GameObject* PrefabTemplate(std::string_view name);
  // A template a scene or a template names: built now (so a fault is the load's error),
  // or left to be built on first use when the prototypes know it builds cleanly the same
  // way in this engine (its settings) and a scene (not another template) names it.
  Prefab PrefabNamed(std::string_view name);

  // Objects.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
  void Destroy(GameObject* object);
  void Destroy(GameObject* object, double delaySeconds);
  void Destroy(Component* component);
  GameObject* Find(std::string_view path) const;  // "/Root/Child", inactive ones too

  // Components that became active and enabled so far: a search for active components
  // can only find something new once this has changed.
  std::uint64_t ActivationCount() const { return activations_; }

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* c : components_) {
      if (!c || c->destroyed_ || !c->gameObject_->live_) continue;
      if (!includeInactive && !c->isActiveAndEnabled()) continue;
      if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
  }
  // An instance of the registered type (or a type derived from it): the active one
  // first, else an inactive one.
  Component* FindByType(const TypeInfo& type) const;

  // Routines.
  std::uint64_t StartRoutine(Component* owner, Routine routine);
  std::size_t RoutineCount() const { return routines_.size(); }

  // Application lifecycle, for the host.
  void SetPaused(bool paused);
  void Quit();
  bool HasQuit() const { return quit_; }
  void AddPauseListener(std::function<void(bool)> listener);
  void AddQuitListener(std::function<void()> listener);
  // Pointer pressed on an object: OnPointerDown of its components.
  void Tap(GameObject* object);

  // Used by the engine's own pieces.
  void Register(GameObject* object);  // makes a built tree live: hooks start
  void ResumeRoutine(std::uint64_t id);
  void WaitRoutine(std::uint64_t id, Clock clock, double delay);
  void PollRoutine(std::uint64_t id, std::function<bool()> condition);

 private:
  friend class GameObject;
  friend class Component;

  // An entry of a frame's list; the component goes null when it leaves.
  struct Visit {
    std::uint64_t order;
    Component* component;
  };

  GameObject* Attach(std::unique_ptr<GameObject> owned, GameObject* parent);
  std::unique_ptr<GameObject> CloneTree(const GameObject& original, RemapTable& table);
  void RemapTree(GameObject* object, const RemapTable& table);
  void RunFixedStep();
  void EnsureStarted(Component* c);
  static bool Runs(const Component* c);
  void DestroyTree(GameObject* object);
  void EndTree(GameObject* object);
  void EndComponent(Component* c, bool live);
  void Sweep();
  void CloseScenes();
  // `file` empty: the build scene of that name, from the prototypes.
  bool LoadSceneNow(std::string file, std::string name, int buildIndex);
  void CancelRoutinesOf(const Component* owner);
  void RunPolls();
  void Track(Component* c);
  void Untrack(Component* c);
  void Enlist(Component* c);
  template <void (Component::*Hook)(), bool Component::*HasHook, bool Component::*Listed>
  void RunHooks(std::vector<Visit>& list);
  void ActivateComponent(Component* c);
  void DeactivateComponent(Component* c);
  void AwakeTree(GameObject* object);
  void EnableTree(GameObject* object);

  EngineConfig config_;
  Settings settings_;
  Device& device_;
  std::shared_ptr<Log> log_;
  Random random_;
  Services services_;
  AudioLog audio_;
  Scheduler scheduler_;

  double time_ = 0;
  double deltaTime_ = 0;
  double unscaledTime_ = 0;
  double timeScale_ = 1;
  bool covered_ = false;
  double fixedAccumulator_ = 0;
  std::uint64_t frameCount_ = 0;
  std::uint64_t fixedStepCount_ = 0;
  std::uint64_t activations_ = 0;
  bool inFrame_ = false;
  bool inFixedStep_ = false;
  bool started_ = false;
  bool needsSweep_ = false;

  std::vector<std::unique_ptr<Scene>> scenes_;  // [0] holds the objects surviving loads
  // Live components in creation order; a destroyed one leaves a null until enough have
  // gone to close the gaps.
  std::vector<Component*> components_;
  std::size_t componentGaps_ = 0;
  std::uint64_t nextOrder_ = 1;
  // What a frame visits: the active components with an Update (or a FixedUpdate) of their
  // own and the active ones still waiting for Start, in creation order. A component that
  // stops having work there is dropped when the frame comes to it.
  std::vector<Visit> updates_;
  std::vector<Visit> fixedSteps_;
  // Destroyed since the last sweep: objects that lost a component destroyed alone, and
  // the tops of destroyed trees; the sweep's own lists keep their room between sweeps.
  std::vector<GameObject*> doomedComponents_;
  std::vector<GameObject*> doomedTrees_;
  std::vector<GameObject*> sweepingObjects_;
  std::vector<GameObject*> sweepingTrees_;
  std::vector<GameObject*> sweepingParents_;
  std::vector<Scene*> sweepingScenes_;
  std::unordered_map<std::string, std::unique_ptr<GameObject>> prefabs_;
  std::unordered_set<std::string> prefabsLoading_;
  // The template being built, or one it built, reads content values (which the settings
  // of each engine may change).
  bool templateReadsContent_ = false;
  std::unordered_set<std::string> prefabsReadingContent_;
  std::function<void()> pendingLoad_;

  struct RoutineEntry {
    Routine::Handle handle;
    const Component* owner = nullptr;
    std::weak_ptr<char> ownerLife;
    bool running = false;
    bool cancelled = false;
  };
  OwnedPool<RoutineEntry> routines_;  // the id of a routine is its handle here
  struct RoutinePoll {
    std::uint64_t id;
    std::function<bool()> condition;
  };
  std::vector<RoutinePoll> polls_;  // in the order the routines began to wait

  std::mutex postedMutex_;
  std::atomic<bool> anyPosted_{false};
  struct PostedWork {
    std::function<void()> work;
    std::weak_ptr<char> owner;
    bool owned = false;
  };
  std::vector<PostedWork> posted_;
  std::vector<PostedWork> postedRunning_;

  std::vector<std::function<void(bool)>> pauseListeners_;
  std::vector<std::function<void()>> quitListeners_;
  bool quit_ = false;
};

}  // namespace ringside
