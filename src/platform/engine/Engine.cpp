#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "platform/engine/SceneFileReader.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/widgets/Collider2D.h"

namespace ringside {

namespace {
thread_local Engine* currentEngine = nullptr;
}

// isActiveAndEnabled for a registered component (it always has its object), inlined
// into the per-frame loops.
inline bool Engine::Runs(const Component* c) {
  return c->enabled_ && !c->destroyed_ && c->gameObject_->activeInHierarchy_ &&
         c->gameObject_->live_;
}

Engine::Engine(EngineConfig config, Settings settings, Device& device)
    : config_(std::move(config)),
      settings_(std::move(settings)),
      device_(device),
      log_(config_.log ? config_.log : std::make_shared<Log>()),
      random_(config_.seed) {
  if (config_.frameRate <= 0) config_.frameRate = 60;
  if (config_.fixedStepRate <= 0) config_.fixedStepRate = 60;
  scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", -1));
  currentEngine = this;
}

Engine::~Engine() {
  // Tear down without hooks beyond OnDisable/OnDestroy; routines die with their owners.
  for (auto& scene : scenes_)
    for (auto& root : scene->roots_) DestroyTree(root.get());
  for (auto& [id, entry] : routines_)
    if (entry.handle) entry.handle.destroy();
  routines_.clear();
  polls_.clear();
  scheduler_.Clear();
  components_.clear();
  scenes_.clear();
  prefabs_.clear();
  if (currentEngine == this) currentEngine = nullptr;
}

Engine& Engine::Current() {
  if (!currentEngine) throw std::logic_error("no engine on this thread");
  return *currentEngine;
}

Engine* Engine::CurrentOrNull() { return currentEngine; }

void Engine::MakeCurrent() { currentEngine = this; }

// ---- frames ----

void Engine::Advance(double seconds) {
  if (seconds <= 0) return;
  RunFrames(static_cast<std::uint64_t>(std::llround(seconds * config_.frameRate)));
}

void Engine::RunFrames(std::uint64_t frames) {
  for (std::uint64_t i = 0; i < frames; ++i) Frame();
}

void Engine::Frame() {
  MakeCurrent();
  inFrame_ = true;
  ++frameCount_;
  unscaledTime_ = static_cast<double>(frameCount_) / config_.frameRate;
  deltaTime_ = unscaledDeltaTime() * timeScale_;
  time_ += deltaTime_;

  {
    std::lock_guard lock(postedMutex_);
    postedRunning_.swap(posted_);
  }
  for (auto& work : postedRunning_) work();
  postedRunning_.clear();

  fixedAccumulator_ += deltaTime_;
  const double step = fixedDeltaTime();
  while (fixedAccumulator_ + 1e-9 >= step) {
    fixedAccumulator_ -= step;
    RunFixedStep();
  }

  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c->started_ && !c->hasUpdate_) continue;
    if (!Runs(c)) continue;
    // Checked again only when Start ran: it may have disabled or destroyed it.
    if (!c->started_ && (EnsureStarted(c), !Runs(c))) continue;
    if (c->hasUpdate_) c->Update();
  }

  scheduler_.RunDue(Clock::Game, time_);
  scheduler_.RunDue(Clock::Real, unscaledTime_);
  if (!polls_.empty()) {
    const std::size_t pollCount = polls_.size();
    for (std::size_t i = 0; i < pollCount && i < polls_.size();) {
      if (polls_[i].condition()) {
        std::uint64_t id = polls_[i].id;
        polls_.erase(polls_.begin() + static_cast<std::ptrdiff_t>(i));
        ResumeRoutine(id);
      } else {
        ++i;
      }
    }
  }

  if (needsSweep_) Sweep();
  inFrame_ = false;
  if (pendingLoad_) {
    auto load = std::move(pendingLoad_);
    pendingLoad_ = nullptr;
    load();
  }
}

void Engine::RunFixedStep() {
  inFixedStep_ = true;
  ++fixedStepCount_;
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c->started_ && !c->hasFixedUpdate_) continue;
    if (!Runs(c)) continue;
    // Checked again only when Start ran: it may have disabled or destroyed it.
    if (!c->started_ && (EnsureStarted(c), !Runs(c))) continue;
    if (c->hasFixedUpdate_) c->FixedUpdate();
  }
  scheduler_.RunDue(Clock::FixedStep, static_cast<double>(fixedStepCount_));
  inFixedStep_ = false;
}

void Engine::EnsureStarted(Component* c) {
  if (c->started_) return;
  c->started_ = true;
  c->Start();
}

void Engine::Post(std::function<void()> work) {
  std::lock_guard lock(postedMutex_);
  posted_.push_back(std::move(work));
}

// ---- hooks ----

void Engine::ActivateComponent(Component* c) {
  if (c->destroyed_) return;
  if (!c->awakened_) {
    c->awakened_ = true;
    c->Awake();
    if (c->destroyed_ || !c->gameObject_->activeInHierarchy()) return;
  }
  if (c->enabled_ && !c->enabledHookCalled_) {
    c->enabledHookCalled_ = true;
    ++activations_;
    c->OnEnable();
  }
}

void Engine::DeactivateComponent(Component* c) {
  if (c->destroyed_ || !c->enabledHookCalled_) return;
  c->enabledHookCalled_ = false;
  c->OnDisable();
}

void Engine::Register(GameObject* object) {
  // Everything first becomes live, then the hooks run, so an Awake that looks for
  // another object of the same tree finds it.
  std::vector<GameObject*> order;
  std::function<void(GameObject*)> collect = [&](GameObject* o) {
    o->live_ = true;
    o->isTemplate_ = false;
    order.push_back(o);
    for (auto& c : o->components_) components_.push_back(c.get());
    for (auto& child : o->children_) collect(child.get());
  };
  collect(object);
  bool parentActive = object->parent_ ? object->parent_->activeInHierarchy_ : true;
  // Recompute the cached flags without hooks, then run the hooks in tree order.
  object->activeInHierarchy_ = !(parentActive && object->activeSelf_);
  object->UpdateHierarchyActive(parentActive, false);
  for (GameObject* o : order) {
    if (o->destroyed_ || !o->activeInHierarchy_) continue;
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (!c->destroyed_ && !c->awakened_) {
        c->awakened_ = true;
        c->Awake();
      }
    }
  }
  for (GameObject* o : order) {
    if (o->destroyed_ || !o->activeInHierarchy_) continue;
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (!c->destroyed_ && c->awakened_ && c->enabled_ && !c->enabledHookCalled_ &&
          o->activeInHierarchy_) {
        c->enabledHookCalled_ = true;
        ++activations_;
        c->OnEnable();
      }
    }
  }
}

// ---- objects ----

GameObject* Engine::Attach(std::unique_ptr<GameObject> owned, GameObject* parent) {
  GameObject* object = owned.get();
  if (parent) {
    owned->parent_ = parent;
    parent->children_.push_back(std::move(owned));
  } else {
    Scene* scene = ActiveScene();
    owned->scene_ = scene;
    scene->roots_.push_back(std::move(owned));
  }
  Register(object);
  return object;
}

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
  return Attach(std::make_unique<GameObject>(*this, std::move(name)), parent);
}

std::unique_ptr<GameObject> Engine::CloneTree(const GameObject& original, RemapTable& table) {
  auto copy = std::make_unique<GameObject>(*this, original.name_);
  table[&original] = copy.get();
  copy->position = original.position;
  copy->rotationZ = original.rotationZ;
  copy->activeSelf_ = original.activeSelf_;
  for (const auto& c : original.components_) {
    if (c->destroyed_) continue;
    const TypeInfo* info = c->typeInfo_;
    if (!info || !info->clone)
      throw std::logic_error("cannot copy component " + (info ? info->name : std::string("?")) +
                             " of " + original.Path());
    auto clone = info->clone(*c);
    clone->gameObject_ = copy.get();
    clone->typeInfo_ = info;
    table[c.get()] = clone.get();
    copy->components_.push_back(std::move(clone));
  }
  for (const auto& child : original.children_) {
    if (child->destroyed_) continue;
    auto childCopy = CloneTree(*child, table);
    childCopy->parent_ = copy.get();
    copy->children_.push_back(std::move(childCopy));
  }
  return copy;
}

void Engine::RemapTree(GameObject* object, const RemapTable& table) {
  for (auto& c : object->components_) {
    for (const TypeInfo* t = c->typeInfo_; t; t = t->Base())
      for (const FieldInfo& f : t->fields)
        if (f.remap) f.remap(c.get(), table);
  }
  for (auto& child : object->children_) RemapTree(child.get(), table);
}

GameObject* Engine::Instantiate(const GameObject& original, GameObject* parent) {
  RemapTable table;
  auto owned = CloneTree(original, table);
  RemapTree(owned.get(), table);
  return Attach(std::move(owned), parent);
}

void Engine::DestroyTree(GameObject* object) {
  if (object->destroyed_) return;
  object->destroyed_ = true;
  needsSweep_ = true;
  const bool live = object->live_;
  for (std::size_t i = 0; i < object->components_.size(); ++i) {
    Component* c = object->components_[i].get();
    if (c->destroyed_) continue;
    if (live && c->enabledHookCalled_) {
      c->enabledHookCalled_ = false;
      c->OnDisable();
    }
    if (live && c->awakened_) c->OnDestroy();
    c->destroyed_ = true;
    CancelRoutinesOf(c);
    scheduler_.CancelOwner(c);
    c->EndLife();
  }
  for (std::size_t i = 0; i < object->children_.size(); ++i)
    DestroyTree(object->children_[i].get());
  object->activeInHierarchy_ = false;
  scheduler_.CancelOwner(object);
  object->EndLife();
}

void Engine::Destroy(GameObject* object) {
  if (!object || object->destroyed_) return;
  DestroyTree(object);
}

void Engine::Destroy(GameObject* object, double delaySeconds) {
  if (!object) return;
  if (delaySeconds <= 0) {
    Destroy(object);
    return;
  }
  // Owned by the object, so destroying it sooner leaves no timer behind.
  Ref<GameObject> target(object);
  scheduler_.At(object, Clock::Game, time_ + delaySeconds, [this, target] {
    if (target) Destroy(target.Get());
  });
}

void Engine::Destroy(Component* c) {
  if (!c || c->destroyed_) return;
  if (c->gameObject_->live_) {
    if (c->enabledHookCalled_) {
      c->enabledHookCalled_ = false;
      c->OnDisable();
    }
    if (c->awakened_) c->OnDestroy();
  }
  c->destroyed_ = true;
  CancelRoutinesOf(c);
  scheduler_.CancelOwner(c);
  c->EndLife();
  needsSweep_ = true;
}

void Engine::SweepChildren(GameObject* object) {
  std::erase_if(object->components_, [](const auto& c) { return c->destroyed_; });
  std::erase_if(object->children_, [](const auto& c) { return c->destroyed_; });
  for (auto& child : object->children_) SweepChildren(child.get());
}

void Engine::Sweep() {
  needsSweep_ = false;
  // Drop the raw pointers first, then free the memory.
  std::erase_if(components_, [](Component* c) { return c->destroyed_; });
  for (auto& scene : scenes_) {
    std::erase_if(scene->roots_, [](const auto& r) { return r->destroyed_; });
    for (auto& root : scene->roots_) SweepChildren(root.get());
  }
}

GameObject* Engine::Find(std::string_view path) const {
  if (path.empty() || path.front() != '/') return nullptr;
  path.remove_prefix(1);
  std::size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  GameObject* found = nullptr;
  // Later scenes first: the active scene wins over the surviving objects.
  for (auto it = scenes_.rbegin(); it != scenes_.rend() && !found; ++it)
    for (const auto& root : (*it)->roots_)
      if (!root->destroyed_ && root->name_ == rootName) {
        found = root.get();
        break;
      }
  if (!found || slash == std::string_view::npos) return found;
  return found->FindDescendant(path.substr(slash + 1));
}

Component* Engine::FindByType(const TypeInfo& type) const {
  Component* inactive = nullptr;
  for (Component* c : components_) {
    if (c->destroyed_ || !c->typeInfo_ || !c->typeInfo_->IsA(type)) continue;
    if (c->isActiveAndEnabled()) return c;
    if (!inactive) inactive = c;
  }
  return inactive;
}

// ---- scenes ----

Scene* Engine::ActiveScene() const { return scenes_.back().get(); }

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  while (object->parent_) object = object->parent_;
  Scene* from = object->scene_;
  Scene* keep = scenes_.front().get();
  if (!from || from == keep) return;
  auto& roots = from->roots_;
  auto it = std::find_if(roots.begin(), roots.end(),
                         [object](const auto& r) { return r.get() == object; });
  if (it == roots.end()) return;
  auto owned = std::move(*it);
  roots.erase(it);
  owned->scene_ = keep;
  keep->roots_.push_back(std::move(owned));
}

int Engine::SceneIndex(std::string_view name) const {
  for (std::size_t i = 0; i < config_.buildScenes.size(); ++i)
    if (config_.buildScenes[i] == name) return static_cast<int>(i);
  return -1;
}

void Engine::StartApplication() {
  if (started_) return;
  started_ = true;
  if (config_.buildScenes.empty()) return;
  LoadScene(0);
}

void Engine::LoadScene(int buildIndex) {
  if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= config_.buildScenes.size()) {
    log_->Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build");
    return;
  }
  std::string name = config_.buildScenes[static_cast<std::size_t>(buildIndex)];
  std::string path =
      (std::filesystem::path(config_.contentDir) / "scenes" / (name + ".json")).string();
  auto load = [this, path, name, buildIndex] { LoadSceneNow(path, name, buildIndex); };
  started_ = true;
  if (inFrame_)
    pendingLoad_ = load;
  else
    load();
}

void Engine::LoadScene(std::string_view name) {
  int index = SceneIndex(name);
  if (index < 0) {
    log_->Error("Scene '" + std::string(name) +
                "' couldn't be loaded because it is not in the build");
    return;
  }
  LoadScene(index);
}

void Engine::LoadSceneFile(const std::string& path) {
  std::string name = std::filesystem::path(path).stem().string();
  auto load = [this, path, name] { LoadSceneNow(path, name, -1); };
  started_ = true;
  if (inFrame_)
    pendingLoad_ = load;
  else
    load();
}

void Engine::CloseScenes() {
  for (std::size_t i = 1; i < scenes_.size(); ++i)
    for (std::size_t r = 0; r < scenes_[i]->roots_.size(); ++r)
      DestroyTree(scenes_[i]->roots_[r].get());
  Sweep();
  scenes_.resize(1);
}

void Engine::LoadSceneNow(const std::string& path, std::string name, int buildIndex) {
  MakeCurrent();
  // Build first: a scene that fails to load leaves the current one running.
  SceneFileReader loader(*this);
  std::vector<std::unique_ptr<GameObject>> roots;
  try {
    roots = loader.LoadObjects(path);
  } catch (const SceneError& e) {
    // One error line; the scene that was running stays.
    log_->Error(e.what());
    return;
  }
  CloseScenes();
  auto scene = std::make_unique<Scene>(std::move(name), buildIndex);
  Scene* raw = scene.get();
  scenes_.push_back(std::move(scene));
  std::vector<GameObject*> order;
  for (auto& root : roots) {
    root->scene_ = raw;
    order.push_back(root.get());
    raw->roots_.push_back(std::move(root));
  }
  for (GameObject* root : order)
    if (!root->destroyed_) Register(root);
}

GameObject* Engine::PrefabTemplate(std::string_view name) {
  std::string key(name);
  auto it = prefabs_.find(key);
  if (it != prefabs_.end()) return it->second.get();
  if (prefabsLoading_.count(key)) throw SceneError("prefab " + key + " refers to itself");
  prefabsLoading_.insert(key);
  std::string path =
      (std::filesystem::path(config_.contentDir) / "prefabs" / (key + ".json")).string();
  try {
    SceneFileReader loader(*this);
    auto roots = loader.LoadObjects(path);
    prefabsLoading_.erase(key);
    if (roots.size() != 1) throw SceneError(path + ": a prefab holds exactly one root object");
    GameObject* root = roots.front().get();
    prefabs_[key] = std::move(roots.front());
    return root;
  } catch (...) {
    prefabsLoading_.erase(key);
    throw;
  }
}

// ---- routines ----

std::uint64_t Engine::StartRoutine(Component* owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return 0;
  std::uint64_t id = nextRoutineId_++;
  handle.promise().engine = this;
  handle.promise().id = id;
  RoutineEntry entry{handle, owner, owner ? owner->LifeToken() : std::weak_ptr<char>{}};
  routines_.emplace(id, entry);
  ResumeRoutine(id);
  return id;
}

void Engine::ResumeRoutine(std::uint64_t id) {
  auto it = routines_.find(id);
  if (it == routines_.end()) return;
  if (it->second.owner && it->second.ownerLife.expired()) {
    it->second.handle.destroy();
    routines_.erase(it);
    return;
  }
  Routine::Handle handle = it->second.handle;
  it->second.running = true;
  handle.resume();
  it = routines_.find(id);
  if (it == routines_.end()) return;
  it->second.running = false;
  if (handle.done() || it->second.cancelled) {
    if (handle.done() && handle.promise().error) {
      try {
        std::rethrow_exception(handle.promise().error);
      } catch (const std::exception& e) {
        log_->Error(std::string("routine failed: ") + e.what());
      } catch (...) {
        log_->Error("routine failed");
      }
    }
    handle.destroy();
    routines_.erase(it);
  }
}

void Engine::WaitRoutine(std::uint64_t id, Clock clock, double delay) {
  auto it = routines_.find(id);
  // A routine whose owner ended while it ran is destroyed as it suspends: no wait for it.
  if (it == routines_.end() || it->second.cancelled) return;
  double now = clock == Clock::Game   ? time_
               : clock == Clock::Real ? unscaledTime_
                                      : static_cast<double>(fixedStepCount_);
  scheduler_.At(it->second.owner, clock, now + delay, [this, id] { ResumeRoutine(id); });
}

void Engine::PollRoutine(std::uint64_t id, std::function<bool()> condition) {
  // The condition may look at the owner, which must not happen once it has ended.
  auto it = routines_.find(id);
  if (it == routines_.end() || it->second.cancelled) return;
  polls_.push_back({id, std::move(condition)});
}

void Engine::CancelRoutinesOf(const Component* owner) {
  for (auto it = routines_.begin(); it != routines_.end();) {
    if (it->second.owner != owner) {
      ++it;
      continue;
    }
    if (it->second.running) {
      // Ended from inside itself: destroyed when it next suspends.
      it->second.cancelled = true;
      ++it;
      continue;
    }
    std::uint64_t id = it->first;
    it->second.handle.destroy();
    it = routines_.erase(it);
    std::erase_if(polls_, [id](const RoutinePoll& p) { return p.id == id; });
  }
}

// ---- lifecycle ----

void Engine::SetPaused(bool paused) {
  MakeCurrent();
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (!c->destroyed_ && c->awakened_) c->OnApplicationPause(paused);
  }
  for (auto& listener : pauseListeners_) listener(paused);
}

void Engine::Quit() {
  if (quit_) return;
  quit_ = true;
  MakeCurrent();
  for (auto& listener : quitListeners_) listener();
}

void Engine::AddPauseListener(std::function<void(bool)> listener) {
  pauseListeners_.push_back(std::move(listener));
}

void Engine::AddQuitListener(std::function<void()> listener) {
  quitListeners_.push_back(std::move(listener));
}

void Engine::Tap(GameObject* object) {
  if (!object || !object->activeInHierarchy_) return;
  // An object with a 2D collider is hit only while one of its colliders is enabled.
  bool hasCollider = false;
  bool colliderEnabled = false;
  for (const auto& c : object->components_) {
    if (c->destroyed_ || !dynamic_cast<Collider2D*>(c.get())) continue;
    hasCollider = true;
    colliderEnabled = colliderEnabled || c->enabled_;
  }
  if (hasCollider && !colliderEnabled) return;
  // A press may close what was pressed (a button that leaves the screen or the scene).
  const Ref<GameObject> pressed(object);
  for (std::size_t i = 0; pressed && i < object->components_.size(); ++i) {
    Component* c = object->components_[i].get();
    if (c->isActiveAndEnabled()) c->OnPointerDown();
  }
}

}  // namespace ringside
