#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Vector.h"

namespace ringside {

struct FieldInfo;
struct TypeInfo;

// A scene or template file as read and checked: its objects (each after its parent, in
// file order), their components' types and field values, and the objects by the paths
// references name them with. It belongs to no engine and does not change once read, so
// engines on any thread build from one copy.
class ScenePrototype {
 public:
  static constexpr std::size_t kNone = SIZE_MAX;

  struct Field {
    std::string name;
    const FieldInfo* info;
    nlohmann::json value;
    bool readsContentValues = false;  // names a content value: resolved per engine
  };
  struct Component {
    const TypeInfo* type;
    bool enabled = true;
    std::vector<Field> fields;  // in file order
  };
  struct Object {
    std::string name;
    std::string path;  // "/Root/Child"
    std::size_t parent = kNone;
    bool active = true;
    Vector3 position;
    float rotationZ = 0.0f;
    std::vector<Component> components;
  };

  explicit ScenePrototype(std::string label) : label_(std::move(label)) {}

  // The file it was read from, for errors.
  const std::string& label() const { return label_; }
  // A field value refers to content values ("$economy..."), which each engine resolves.
  bool readsContentValues() const { return readsContentValues_; }
  const std::vector<Object>& objects() const { return objects_; }
  // The object at "/Root/Child" as a reference names it (the first of several of one
  // name at each step), or kNone.
  std::size_t Find(std::string_view path) const;

 private:
  friend class SceneFileReader;
  struct PathHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  std::string label_;
  bool readsContentValues_ = false;
  std::vector<Object> objects_;
  std::unordered_map<std::string, std::size_t, PathHash, std::equal_to<>> byPath_;
};

}  // namespace ringside
