#include "platform/engine/SceneFileReader.h"

#include <fstream>

#include "platform/engine/ContentValues.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

std::vector<std::unique_ptr<GameObject>> SceneFileReader::LoadObjects(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw SceneError(path + ": cannot open the file");
  nlohmann::json document;
  try {
    in >> document;
  } catch (const nlohmann::json::exception& e) {
    throw SceneError(path + ": not valid JSON: " + e.what());
  }
  return LoadObjects(document, path);
}

void SceneFileReader::Fail(const std::string& objectPath, const std::string& field,
                           const std::string& message) const {
  std::string text = label_ + ": " + (objectPath.empty() ? "/" : objectPath);
  if (!field.empty()) text += ": " + field;
  throw SceneError(text + ": " + message);
}

std::vector<std::unique_ptr<GameObject>> SceneFileReader::LoadObjects(
    const nlohmann::json& document, const std::string& label) {
  label_ = label;
  pending_.clear();
  std::vector<std::unique_ptr<GameObject>> roots;
  roots_ = &roots;
  if (!document.is_object()) Fail("", "", "a scene file holds one JSON object");
  for (auto it = document.begin(); it != document.end(); ++it)
    if (it.key() != "name" && it.key() != "objects") Fail("", it.key(), "unknown member");
  auto objects = document.find("objects");
  if (objects == document.end() || !objects->is_array()) Fail("", "objects", "expected an array");
  // Pass 1: objects and components; pass 2: fields, so references may point forward.
  for (const auto& spec : *objects) roots.push_back(BuildObject(spec, nullptr, ""));
  for (const PendingComponent& p : pending_) {
    const TypeInfo* info = p.component->typeInfo();
    for (auto it = p.entry->begin(); it != p.entry->end(); ++it) {
      const std::string& key = it.key();
      if (key == "type") continue;
      if (key == "enabled") {
        if (!it->is_boolean()) Fail(p.objectPath, info->name + ".enabled", "expected a boolean");
        p.component->enabled_ = it->get<bool>();
        continue;
      }
      const FieldInfo* field = info->FindField(key);
      if (!field) Fail(p.objectPath, info->name + "." + key, "unknown field");
      try {
        if (ContentValues::HasReferences(*it)) {
          const nlohmann::json resolved = ResolveValues(*it);
          field->read(p.component, resolved, this);
        } else {
          field->read(p.component, *it, this);
        }
      } catch (const FieldError& e) {
        Fail(p.objectPath, info->name + "." + key, e.what());
      } catch (const SceneError&) {
        throw;
      } catch (const std::exception& e) {
        Fail(p.objectPath, info->name + "." + key, e.what());
      }
    }
  }
  pending_.clear();
  roots_ = nullptr;
  return roots;
}

std::unique_ptr<GameObject> SceneFileReader::BuildObject(const nlohmann::json& spec,
                                                         GameObject* parent,
                                                         const std::string& parentPath) {
  if (!spec.is_object()) Fail(parentPath, "", "an object entry must be a JSON object");
  auto nameIt = spec.find("name");
  if (nameIt == spec.end() || !nameIt->is_string() || nameIt->get<std::string>().empty())
    Fail(parentPath, "name", "every object needs a non-empty name");
  std::string name = nameIt->get<std::string>();
  std::string path = parentPath + "/" + name;
  auto object = std::make_unique<GameObject>(engine_, name);
  object->parent_ = parent;
  for (auto it = spec.begin(); it != spec.end(); ++it) {
    const std::string& key = it.key();
    if (key == "name" || key == "components" || key == "children") continue;
    try {
      if (key == "active") {
        FieldCodec<bool>::Read(object->activeSelf_, *it, this);
      } else if (key == "position") {
        FieldCodec<Vector3>::Read(object->position, *it, this);
      } else if (key == "rotationZ") {
        FieldCodec<float>::Read(object->rotationZ, *it, this);
      } else {
        Fail(path, key, "unknown member");
      }
    } catch (const FieldError& e) {
      Fail(path, key, e.what());
    }
  }
  if (auto comps = spec.find("components"); comps != spec.end()) {
    if (!comps->is_array()) Fail(path, "components", "expected an array");
    for (const auto& entry : *comps) {
      if (!entry.is_object()) Fail(path, "components", "a component entry must be an object");
      auto typeIt = entry.find("type");
      if (typeIt == entry.end() || !typeIt->is_string())
        Fail(path, "type", "missing component type");
      std::string typeName = typeIt->get<std::string>();
      const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
      if (!info) Fail(path, "type", "unknown component type " + typeName);
      if (!info->create) Fail(path, "type", "component type " + typeName + " cannot be placed");
      auto component = info->create();
      component->typeInfo_ = info;
      component->gameObject_ = object.get();
      pending_.push_back({component.get(), &entry, path});
      object->components_.push_back(std::move(component));
    }
  }
  // Cached hierarchy flags for a detached tree: no hooks run here.
  bool parentActive = parent ? parent->activeInHierarchy_ : true;
  object->activeInHierarchy_ = parentActive && object->activeSelf_;
  if (auto children = spec.find("children"); children != spec.end()) {
    if (!children->is_array()) Fail(path, "children", "expected an array");
    for (const auto& child : *children)
      object->children_.push_back(BuildObject(child, object.get(), path));
  }
  return object;
}

nlohmann::json SceneFileReader::ResolveValues(const nlohmann::json& value) const {
  ContentValues* values = engine_.services().Get<ContentValues>();
  if (!values) {
    auto made = std::make_shared<ContentValues>(engine_.config().contentDir, &engine_.settings());
    values = made.get();
    engine_.services().Provide<ContentValues>(std::move(made));
  }
  return values->Resolve(value);
}

GameObject* SceneFileReader::ResolveObject(std::string_view path) {
  if (!roots_ || path.empty() || path.front() != '/') return nullptr;
  path.remove_prefix(1);
  std::size_t slash = path.find('/');
  GameObject* found = nullptr;
  for (auto& root : *roots_)
    if (root->name() == path.substr(0, slash)) {
      found = root.get();
      break;
    }
  if (!found || slash == std::string_view::npos) return found;
  return found->FindDescendant(path.substr(slash + 1));
}

GameObject* SceneFileReader::ResolvePrefab(std::string_view name) {
  // A nested loader: the template is its own file with its own paths.
  return engine_.PrefabTemplate(name);
}

}  // namespace ringside
