#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/GameObject.h"

namespace ringside {

class Engine;

// Reads a scene or prefab file into detached object trees. Strict: an unknown type, an
// unknown field, a value of the wrong type or a broken reference throws one SceneError
// naming the file, the object path and the field, and nothing built is kept.
class SceneFileReader : public ReferenceResolver {
 public:
  explicit SceneFileReader(Engine& engine) : engine_(engine) {}

  std::vector<std::unique_ptr<GameObject>> LoadObjects(const std::string& path);
  std::vector<std::unique_ptr<GameObject>> LoadObjects(const nlohmann::json& document,
                                                       const std::string& label);

  GameObject* ResolveObject(std::string_view path) override;
  GameObject* ResolvePrefab(std::string_view name) override;

 private:
  struct PendingComponent {
    Component* component;
    const nlohmann::json* entry;
    std::string objectPath;
  };
  std::unique_ptr<GameObject> BuildObject(const nlohmann::json& spec, GameObject* parent,
                                          const std::string& parentPath);
  // "$economy.winReward" and "${economy...}" in texts, through the engine's ContentValues.
  nlohmann::json ResolveValues(const nlohmann::json& value) const;
  [[noreturn]] void Fail(const std::string& objectPath, const std::string& field,
                         const std::string& message) const;

  Engine& engine_;
  std::string label_;
  std::vector<std::unique_ptr<GameObject>>* roots_ = nullptr;
  std::vector<PendingComponent> pending_;
};

}  // namespace ringside
