#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "platform/engine/PrototypeLibrary.h"
#include "platform/engine/SceneBuilder.h"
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
  if (!config_.prototypes)
    config_.prototypes = std::make_shared<const PrototypeLibrary>(config_.contentDir);
  else if (config_.prototypes->contentDir() != config_.contentDir)
    throw std::invalid_argument("the prototypes are of " + config_.prototypes->contentDir() +
                                ", not of " + config_.contentDir);
  scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", -1));
  // Room for a screen's worth of active components: activations in the first frames
  // need not grow the lists.
  updates_.reserve(256);
  fixedSteps_.reserve(256);
  currentEngine = this;
}

Engine::~Engine() {
  // Tear down without hooks beyond OnDisable/OnDestroy; routines die with their owners.
  for (auto& scene : scenes_)
    for (auto& root : scene->roots_) DestroyTree(root.get());
  std::vector<Routine::Handle> ownerless;
  routines_.ForEach([&ownerless](std::uint64_t, RoutineEntry& entry) {
    if (entry.handle) ownerless.push_back(entry.handle);
  });
  routines_.Clear();
  for (Routine::Handle handle : ownerless) handle.destroy();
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
  deltaTime_ = covered_ ? 0 : unscaledDeltaTime() * timeScale_;
  time_ += deltaTime_;

  // Most frames find nothing posted: they look without taking the lock.
  if (anyPosted_.load(std::memory_order_acquire)) {
    std::lock_guard lock(postedMutex_);
    postedRunning_.swap(posted_);
    anyPosted_.store(false, std::memory_order_relaxed);
  }
  for (PostedWork& posted : postedRunning_)
    if (!posted.owned || !posted.owner.expired()) posted.work();
  postedRunning_.clear();

  fixedAccumulator_ += deltaTime_;
  const double step = fixedDeltaTime();
  while (fixedAccumulator_ + 1e-9 >= step) {
    fixedAccumulator_ -= step;
    RunFixedStep();
  }

  RunHooks<&Component::Update, &Component::hasUpdate_, &Component::inUpdates_>(updates_);

  scheduler_.RunDue(Clock::Game, time_);
  scheduler_.RunDue(Clock::Real, unscaledTime_);
  RunPolls();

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
  RunHooks<&Component::FixedUpdate, &Component::hasFixedUpdate_, &Component::inFixedSteps_>(
      fixedSteps_);
  scheduler_.RunDue(Clock::FixedStep, static_cast<double>(fixedStepCount_));
  inFixedStep_ = false;
}

template <void (Component::*Hook)(), bool Component::*HasHook, bool Component::*Listed>
void Engine::RunHooks(std::vector<Visit>& list) {
  // Components made during the pass wait for the next one. A hook may list an older
  // component (by activating it), which moves later entries along: the pass goes by
  // creation order, so each is visited at most once.
  const std::uint64_t end = nextOrder_;
  std::uint64_t last = 0;
  bool gaps = false;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Visit visit = list[i];
    Component* c = visit.component;
    if (!c) {
      gaps = true;
      continue;
    }
    if (visit.order <= last) continue;  // moved along by an entry listed before it
    if (visit.order >= end) break;
    last = visit.order;
    if (!Runs(c) || (c->started_ && !(c->*HasHook))) {
      // Listed again when it next becomes active, or never when it has no such hook.
      list[i].component = nullptr;
      c->*Listed = false;
      gaps = true;
      continue;
    }
    // Checked again only when Start ran: it may have disabled or destroyed it.
    if (!c->started_ && (EnsureStarted(c), !Runs(c))) continue;
    if (c->*HasHook) (c->*Hook)();
  }
  if (gaps) std::erase_if(list, [](const Visit& v) { return v.component == nullptr; });
}

void Engine::Track(Component* c) {
  c->order_ = nextOrder_++;
  c->slot_ = components_.size();
  components_.push_back(c);
}

void Engine::Enlist(Component* c) {
  auto add = [c](std::vector<Visit>& list, bool& listed) {
    if (listed) return;
    listed = true;
    auto at = list.end();
    if (!list.empty() && list.back().order > c->order_)
      at = std::upper_bound(list.begin(), list.end(), c->order_,
                            [](std::uint64_t order, const Visit& v) { return order < v.order; });
    list.insert(at, Visit{c->order_, c});
  };
  if (!c->started_ || c->hasUpdate_) add(updates_, c->inUpdates_);
  if (!c->started_ || c->hasFixedUpdate_) add(fixedSteps_, c->inFixedSteps_);
}

void Engine::Untrack(Component* c) {
  if (c->order_ == 0) return;  // never live
  if (c->slot_ < components_.size() && components_[c->slot_] == c) {
    components_[c->slot_] = nullptr;
    ++componentGaps_;
  }
  auto leave = [c](std::vector<Visit>& list, bool& listed) {
    if (!listed) return;
    listed = false;
    auto it = std::lower_bound(list.begin(), list.end(), c->order_,
                               [](const Visit& v, std::uint64_t order) { return v.order < order; });
    for (; it != list.end() && it->order == c->order_; ++it)
      if (it->component == c) it->component = nullptr;
  };
  leave(updates_, c->inUpdates_);
  leave(fixedSteps_, c->inFixedSteps_);
}

void Engine::EnsureStarted(Component* c) {
  if (c->started_) return;
  c->started_ = true;
  c->Start();
}

void Engine::Post(std::function<void()> work) {
  std::lock_guard lock(postedMutex_);
  posted_.push_back({std::move(work), {}, false});
  anyPosted_.store(true, std::memory_order_release);
}

void Engine::Post(const Entity& owner, std::function<void()> work) {
  std::lock_guard lock(postedMutex_);
  posted_.push_back({std::move(work), owner.LifeToken(), true});
  anyPosted_.store(true, std::memory_order_release);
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
    Enlist(c);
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
    for (auto& c : o->components_) Track(c.get());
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
        Enlist(c);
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
  doomedTrees_.push_back(object);
  EndTree(object);
}

void Engine::EndTree(GameObject* object) {
  if (object->destroyed_) return;
  object->destroyed_ = true;
  needsSweep_ = true;
  const bool live = object->live_;
  for (std::size_t i = 0; i < object->components_.size(); ++i) {
    Component* c = object->components_[i].get();
    if (!c->destroyed_) EndComponent(c, live);
  }
  for (std::size_t i = 0; i < object->children_.size(); ++i) EndTree(object->children_[i].get());
  object->activeInHierarchy_ = false;
  scheduler_.CancelOwner(object);
  object->EndLife();
}

void Engine::EndComponent(Component* c, bool live) {
  if (live) {
    if (c->enabledHookCalled_) {
      c->enabledHookCalled_ = false;
      c->OnDisable();
    }
    if (c->awakened_) c->OnDestroy();
  }
  c->destroyed_ = true;
  Untrack(c);
  CancelRoutinesOf(c);
  scheduler_.CancelOwner(c);
  c->EndLife();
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
  EndComponent(c, c->gameObject_->live_);
  doomedComponents_.push_back(c->gameObject_);
  needsSweep_ = true;
}

void Engine::Sweep() {
  // The engine let go of the raw pointers as things were destroyed; this frees them, at
  // a cost of what was destroyed and its siblings. Taken first: a destructor may destroy
  // more, which waits for the next sweep.
  needsSweep_ = false;
  sweepingObjects_.swap(doomedComponents_);
  sweepingTrees_.swap(doomedTrees_);
  auto gone = [](const auto& owned) { return owned->destroyed_; };
  // Components destroyed alone leave their objects first, while every object lives.
  for (GameObject* object : sweepingObjects_)
    if (!std::exchange(object->sweepComponents_, true)) std::erase_if(object->components_, gone);
  for (GameObject* object : sweepingObjects_) object->sweepComponents_ = false;
  // Then each destroyed tree leaves its parent or its scene; a tree inside a destroyed
  // one goes with it.
  for (GameObject* top : sweepingTrees_) {
    if (GameObject* parent = top->parent_) {
      if (!parent->destroyed_ && !std::exchange(parent->sweepChildren_, true))
        sweepingParents_.push_back(parent);
    } else if (Scene* scene = top->scene_) {
      if (!std::exchange(scene->sweepRoots_, true)) sweepingScenes_.push_back(scene);
    }
  }
  for (GameObject* parent : sweepingParents_) {
    parent->sweepChildren_ = false;
    std::erase_if(parent->children_, gone);
  }
  for (Scene* scene : sweepingScenes_) {
    scene->sweepRoots_ = false;
    std::erase_if(scene->roots_, gone);
  }
  sweepingObjects_.clear();
  sweepingTrees_.clear();
  sweepingParents_.clear();
  sweepingScenes_.clear();
  // The list of live components closes its gaps once they are half of it.
  if (componentGaps_ * 2 > components_.size()) {
    std::erase(components_, nullptr);
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->slot_ = i;
    componentGaps_ = 0;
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
    if (!c || c->destroyed_ || !c->typeInfo_ || !c->typeInfo_->IsA(type)) continue;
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
  auto load = [this, name, buildIndex] { LoadSceneNow({}, name, buildIndex); };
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

bool Engine::LoadSceneFile(const std::string& path) {
  std::string name = std::filesystem::path(path).stem().string();
  started_ = true;
  if (!inFrame_) return LoadSceneNow(path, name, -1);
  pendingLoad_ = [this, path, name] { LoadSceneNow(path, name, -1); };
  return true;
}

void Engine::CloseScenes() {
  for (std::size_t i = 1; i < scenes_.size(); ++i)
    for (std::size_t r = 0; r < scenes_[i]->roots_.size(); ++r)
      DestroyTree(scenes_[i]->roots_[r].get());
  Sweep();
  scenes_.resize(1);
}

bool Engine::LoadSceneNow(std::string file, std::string name, int buildIndex) {
  MakeCurrent();
  // Build first: a scene that fails to load leaves the current one running. A build scene
  // is read once for every engine sharing the prototypes; a file named by its path is
  // read each time it is loaded.
  std::vector<std::unique_ptr<GameObject>> roots;
  try {
    const auto prototype =
        file.empty() ? config_.prototypes->Scene(name) : SceneFileReader::Read(file);
    roots = SceneBuilder(*this).Build(*prototype);
  } catch (const SceneError& e) {
    // One error line; the scene that was running stays.
    log_->Error(e.what());
    return false;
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
  return true;
}

GameObject* Engine::PrefabTemplate(std::string_view name) {
  std::string key(name);
  auto it = prefabs_.find(key);
  if (it != prefabs_.end()) {
    // A template named again still makes the one naming it read content values.
    if (prefabsReadingContent_.count(key)) templateReadsContent_ = true;
    return it->second.get();
  }
  if (prefabsLoading_.count(key)) throw SceneError("prefab " + key + " refers to itself");
  // Templates placed in templates: a chain that long would exhaust the stack.
  if (prefabsLoading_.size() >= SceneFileReader::kMaxDepth)
    throw SceneError("prefab " + key + ": templates nested deeper than " +
                     std::to_string(SceneFileReader::kMaxDepth) + " levels");
  const bool outermost = prefabsLoading_.empty();
  const bool readsContentAround = std::exchange(templateReadsContent_, false);
  prefabsLoading_.insert(key);
  try {
    const auto prototype = config_.prototypes->Prefab(key);
    auto roots = SceneBuilder(*this).Build(*prototype);
    prefabsLoading_.erase(key);
    if (roots.size() != 1)
      throw SceneError(prototype->label() + ": a prefab holds exactly one root object");
    GameObject* root = roots.front().get();
    prefabs_[key] = std::move(roots.front());
    const bool readsContent = templateReadsContent_ || prototype->readsContentValues();
    templateReadsContent_ = readsContentAround || readsContent;
    if (readsContent) prefabsReadingContent_.insert(key);
    // Built whole from the top: it builds the same way in every engine of these
    // prototypes, or, reading content values, in every one with these settings.
    if (outermost) config_.prototypes->NoteBuildsCleanly(key, readsContent ? &settings_ : nullptr);
    return root;
  } catch (...) {
    prefabsLoading_.erase(key);
    templateReadsContent_ = readsContentAround;
    throw;
  }
}

Prefab Engine::PrefabNamed(std::string_view name) {
  if (prefabsLoading_.empty() && !prefabs_.count(std::string(name)) &&
      config_.prototypes->BuildsCleanly(name, settings_))
    return Prefab{{}, std::string(name), this};
  return Prefab{Ref<GameObject>(PrefabTemplate(name)), std::string(name), this};
}

// ---- routines ----

std::uint64_t Engine::StartRoutine(Component* owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return 0;
  RoutineEntry entry{handle, owner, owner ? owner->LifeToken() : std::weak_ptr<char>{}};
  const std::uint64_t id = routines_.Add(owner, std::move(entry));
  handle.promise().engine = this;
  handle.promise().id = id;
  ResumeRoutine(id);
  return id;
}

void Engine::ResumeRoutine(std::uint64_t id) {
  RoutineEntry* entry = routines_.Find(id);
  if (!entry) return;
  Routine::Handle handle = entry->handle;
  if (entry->owner && entry->ownerLife.expired()) {
    routines_.Remove(id);
    handle.destroy();
    return;
  }
  entry->running = true;
  handle.resume();
  // The routine may have started others, which moves the entries.
  entry = routines_.Find(id);
  if (!entry) return;
  entry->running = false;
  if (handle.done() || entry->cancelled) {
    if (handle.done() && handle.promise().error) {
      try {
        std::rethrow_exception(handle.promise().error);
      } catch (const std::exception& e) {
        log_->Error(std::string("routine failed: ") + e.what());
      } catch (...) {
        log_->Error("routine failed");
      }
    }
    routines_.Remove(id);
    handle.destroy();
  }
}

void Engine::WaitRoutine(std::uint64_t id, Clock clock, double delay) {
  const RoutineEntry* entry = routines_.Find(id);
  // A routine whose owner ended while it ran is destroyed as it suspends: no wait for it.
  if (!entry || entry->cancelled) return;
  double now = clock == Clock::Game   ? time_
               : clock == Clock::Real ? unscaledTime_
                                      : static_cast<double>(fixedStepCount_);
  scheduler_.At(entry->owner, clock, now + delay, [this, id] { ResumeRoutine(id); });
}

void Engine::PollRoutine(std::uint64_t id, std::function<bool()> condition) {
  const RoutineEntry* entry = routines_.Find(id);
  if (!entry || entry->cancelled) return;
  polls_.push_back({id, std::move(condition)});
}

void Engine::RunPolls() {
  // Each routine waiting at the start of the pass is tested once, in the order they began
  // to wait; one that waits again from here is tested next frame. A routine that ended
  // meanwhile leaves its entry here: its condition may look at its owner, so it is dropped
  // untested.
  const std::size_t count = polls_.size();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count; ++i) {
    RoutinePoll poll = std::move(polls_[i]);
    const RoutineEntry* entry = routines_.Find(poll.id);
    if (!entry || entry->cancelled) continue;
    if (entry->owner && entry->ownerLife.expired()) {
      ResumeRoutine(poll.id);  // ends it
      continue;
    }
    if (poll.condition()) {
      ResumeRoutine(poll.id);
      continue;
    }
    polls_[kept++] = std::move(poll);
  }
  polls_.erase(polls_.begin() + static_cast<std::ptrdiff_t>(kept),
               polls_.begin() + static_cast<std::ptrdiff_t>(count));
}

void Engine::CancelRoutinesOf(const Component* owner) {
  routines_.EndOwner(owner, [this](std::uint64_t id) {
    RoutineEntry* entry = routines_.Find(id);
    if (entry->running) {
      // Ended from inside itself: destroyed when it next suspends.
      entry->cancelled = true;
      entry->owner = nullptr;
      return;
    }
    Routine::Handle handle = entry->handle;
    routines_.Remove(id);
    handle.destroy();
  });
}

// ---- lifecycle ----

void Engine::SetPaused(bool paused) {
  MakeCurrent();
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c && !c->destroyed_ && c->awakened_) c->OnApplicationPause(paused);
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
  // Under something full-screen of the device's, the game is not what is touched.
  if (covered_ || !object || !object->activeInHierarchy_ || !object->TakesPresses()) return;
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
