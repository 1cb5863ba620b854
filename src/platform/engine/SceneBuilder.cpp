/*
 * Turns a prototype into detached object trees in two passes: the first creates objects and
 * components, the second reads the stored JSON values into their fields. Build sets prototype_ and
 * built_ so that ResolveObject can answer path lookups during the second pass, when this builder
 * is handed to the field readers as their resolver. Roots go back to the caller, and each child is
 * owned by its parent.
 */
#include "platform/engine/SceneBuilder.h"

#include "platform/engine/ContentValues.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

std::vector<std::unique_ptr<GameObject>> SceneBuilder::Build(const ScenePrototype& prototype) {
  prototype_ = &prototype;
  // Raw pointers, filled in as objects are made; they stay valid when the owning unique_ptr moves
  // into a parent or into roots.
  built_.assign(prototype.objects().size(), nullptr);
  std::vector<std::unique_ptr<GameObject>> roots;
  struct Pending {
    Component* component;
    const ScenePrototype::Component* spec;
    const ScenePrototype::Object* object;
  };
  std::vector<Pending> pending;
  // Objects and components first, then fields, so references may point forward.
  for (std::size_t i = 0; i < prototype.objects().size(); ++i) {
    const ScenePrototype::Object& spec = prototype.objects()[i];
    auto object = std::make_unique<GameObject>(engine_, spec.name);
    // A parent has a lower index than its children in the prototype, so its slot is already
    // filled.
    GameObject* parent = spec.parent == ScenePrototype::kNone ? nullptr : built_[spec.parent];
    object->parent_ = parent;
    object->activeSelf_ = spec.active;
    object->position = spec.position;
    object->rotationZ = spec.rotationZ;
    // Cached hierarchy flags for a detached tree: no hooks run here.
    object->activeInHierarchy_ = (parent ? parent->activeInHierarchy_ : true) && spec.active;
    for (const ScenePrototype::Component& c : spec.components) {
      auto component = c.type->create();
      component->typeInfo_ = c.type;
      component->gameObject_ = object.get();
      component->enabled_ = c.enabled;
      pending.push_back({component.get(), &c, &spec});
      object->components_.push_back(std::move(component));
    }
    // Must be recorded before the moves below, which leave object empty.
    built_[i] = object.get();
    if (parent)
      parent->children_.push_back(std::move(object));
    else
      roots.push_back(std::move(object));
  }
  for (const Pending& p : pending)
    for (const ScenePrototype::Field& field : p.spec->fields)
      ReadField(p.component, field, *p.object);
  prototype_ = nullptr;
  built_.clear();
  return roots;
}

void SceneBuilder::ReadField(Component* component, const ScenePrototype::Field& field,
                             const ScenePrototype::Object& object) {
  try {
    if (field.readsContentValues) {
      const nlohmann::json resolved = ResolveValues(field.value);
      field.info->read(component, resolved, this);
    } else {
      field.info->read(component, field.value, this);
    }
  } catch (const SceneError&) {
    // A SceneError already names its place; as it is also a std::exception, the handler below
    // would wrap it a second time if this one did not come first.
    throw;
  } catch (const std::exception& e) {
    throw SceneError::At(prototype_->label(), object.path,
                         component->typeInfo()->name + "." + field.name, e.what());
  }
}

// The first value that needs resolving creates the engine's ContentValues and stores it in the
// services, so later fields and builds reuse it. The raw pointer is taken before the shared_ptr is
// moved away.
nlohmann::json SceneBuilder::ResolveValues(const nlohmann::json& value) const {
  ContentValues* values = engine_.services().Get<ContentValues>();
  if (!values) {
    auto made = std::make_shared<ContentValues>(engine_.config().contentDir, &engine_.settings(),
                                                engine_.prototypes().get());
    values = made.get();
    engine_.services().Provide<ContentValues>(std::move(made));
  }
  return values->Resolve(value);
}

// Gives null outside a build and for a path the prototype does not know.
GameObject* SceneBuilder::ResolveObject(std::string_view path) {
  if (!prototype_) return nullptr;
  const std::size_t index = prototype_->Find(path);
  return index == ScenePrototype::kNone ? nullptr : built_[index];
}

Prefab SceneBuilder::ResolvePrefab(std::string_view name) {
  // A template is a file of its own, with its own paths.
  return engine_.PrefabNamed(name);
}

}  // namespace ringside
