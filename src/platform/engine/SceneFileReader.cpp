/*
 * Turns a scene or template file into a shared constant prototype in two passes. The first walks
 * the object tree depth first, appending each object with its components and noting where each
 * component's JSON entry is; the second goes through those notes and matches the entries' members
 * to the fields of their types. The notes point into the parsed document, so both passes run while
 * Read still holds it. A fault in either pass throws, and the half-filled prototype goes with it.
 */
#include "platform/engine/SceneFileReader.h"

#include <fstream>
#include <utility>

#include "platform/engine/ContentValues.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/SceneError.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

std::shared_ptr<const ScenePrototype> SceneFileReader::Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SceneError(path + ": cannot open the file");
  nlohmann::json document;
  try {
    document = JsonReader::Parse(in, path);
  } catch (const JsonError& e) {
    // Only the type changes here: the parser's text is passed on as it is, without the path added
    // again.
    throw SceneError(e.what());
  }
  auto prototype = std::make_shared<ScenePrototype>(path);
  SceneFileReader reader(*prototype);
  reader.ReadDocument(document);
  return prototype;
}

// Never returns, so callers go on to use the iterator or pointer they have just tested.
void SceneFileReader::Fail(const std::string& objectPath, const std::string& field,
                           const std::string& message) const {
  throw SceneError::At(prototype_.label_, objectPath, field, message);
}

void SceneFileReader::ReadDocument(const nlohmann::json& document) {
  if (!document.is_object()) Fail("", "", "a scene file holds one JSON object");
  for (auto it = document.begin(); it != document.end(); ++it)
    if (it.key() != "name" && it.key() != "objects") Fail("", it.key(), "unknown member");
  auto objects = document.find("objects");
  // The array must be there but may be empty, which gives a prototype without objects.
  if (objects == document.end() || !objects->is_array()) Fail("", "objects", "expected an array");
  // Objects and components first, then fields, so that a fault in the tree is the one
  // reported.
  for (const auto& spec : *objects) ReadObject(spec, ScenePrototype::kNone, "", true);
  for (const PendingComponent& pending : pending_) ReadFields(pending);
  pending_.clear();
}

// Appends the object before its children, so a parent's index is always lower than theirs.
// `reachable` passes down whether the parent could be listed by path: with two roots named A, the
// second finds "/A" taken, so its child B is not listed as "/A/B" even if the first A has no B.
void SceneFileReader::ReadObject(const nlohmann::json& spec, std::size_t parent,
                                 const std::string& parentPath, bool reachable) {
  if (!spec.is_object()) Fail(parentPath, "", "an object entry must be a JSON object");
  auto nameIt = spec.find("name");
  if (nameIt == spec.end() || !nameIt->is_string() || nameIt->get<std::string>().empty())
    Fail(parentPath, "name", "every object needs a non-empty name");
  ScenePrototype::Object object;
  object.name = nameIt->get<std::string>();
  object.path = parentPath + "/" + object.name;
  object.parent = parent;
  const std::string& path = object.path;
  // Members the entry leaves out keep the defaults of ScenePrototype::Object.
  for (auto it = spec.begin(); it != spec.end(); ++it) {
    const std::string& key = it.key();
    if (key == "name" || key == "components" || key == "children") continue;
    try {
      if (key == "active") {
        FieldCodec<bool>::Read(object.active, *it, nullptr);
      } else if (key == "position") {
        FieldCodec<Vector3>::Read(object.position, *it, nullptr);
      } else if (key == "rotationZ") {
        FieldCodec<float>::Read(object.rotationZ, *it, nullptr);
      } else {
        // This throws a SceneError, which the FieldError handler below does not catch, so the path
        // and key are not added twice.
        Fail(path, key, "unknown member");
      }
    } catch (const FieldError& e) {
      Fail(path, key, e.what());
    }
  }
  // The place this object will take: nothing else is appended to objects_ before it is.
  const std::size_t index = prototype_.objects_.size();
  if (auto comps = spec.find("components"); comps != spec.end()) {
    if (!comps->is_array()) Fail(path, "components", "expected an array");
    for (const auto& entry : *comps) {
      if (!entry.is_object()) Fail(path, "components", "a component entry must be an object");
      auto typeIt = entry.find("type");
      if (typeIt == entry.end() || !typeIt->is_string())
        Fail(path, "type", "missing component type");
      const std::string typeName = typeIt->get<std::string>();
      const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
      if (!info) Fail(path, "type", "unknown component type " + typeName);
      if (!info->create) Fail(path, "type", "component type " + typeName + " cannot be placed");
      // Noted before the component is appended, so size() is the index it is about to get. Indices
      // are kept instead of pointers because objects_ may reallocate as the tree grows.
      pending_.push_back({index, object.components.size(), &entry});
      object.components.push_back({info, true, {}});
    }
  }
  // References find an object by its path: the first of a name at each step, as a walk
  // down the tree would. A name with a slash cannot be named by a path at all.
  reachable = reachable && object.name.find('/') == std::string::npos &&
              prototype_.byPath_.try_emplace(path, index).second;
  // `path` refers into `object`, which the next line moves from, while the children still need the
  // text.
  const std::string objectPath = path;
  prototype_.objects_.push_back(std::move(object));
  if (auto children = spec.find("children"); children != spec.end()) {
    if (!children->is_array()) Fail(objectPath, "children", "expected an array");
    for (const auto& child : *children) ReadObject(child, index, objectPath, reachable);
  }
}

// Runs once the whole tree is in, when objects_ no longer grows, so the references taken here stay
// valid.
void SceneFileReader::ReadFields(const PendingComponent& pending) {
  const ScenePrototype::Object& object = prototype_.objects_[pending.object];
  ScenePrototype::Component& component =
      prototype_.objects_[pending.object].components[pending.component];
  const TypeInfo* info = component.type;
  for (auto it = pending.entry->begin(); it != pending.entry->end(); ++it) {
    const std::string& key = it.key();
    if (key == "type") continue;
    // Handled before the field lookup: it sets the component's own flag and is not stored as a
    // field.
    if (key == "enabled") {
      if (!it->is_boolean()) Fail(object.path, info->name + ".enabled", "expected a boolean");
      component.enabled = it->get<bool>();
      continue;
    }
    const FieldInfo* field = info->FindField(key);
    if (!field) Fail(object.path, info->name + "." + key, "unknown field");
    const bool readsContentValues = ContentValues::HasReferences(*it);
    if (readsContentValues) prototype_.readsContentValues_ = true;
    // The value is copied because the document is gone once Read returns.
    component.fields.push_back({key, field, *it, readsContentValues});
  }
}

}  // namespace ringside
