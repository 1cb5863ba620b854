#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ScenePrototype.h"

namespace ringside {

class Engine;

// Builds a prototype's objects for one engine as detached trees, not yet live (the engine
// registers them). Each value is read into its field here, references resolve to the
// objects just built and templates come from the engine; a value that does not fit its
// field throws one SceneError naming the file, the object path and the field, and
// nothing built is kept.
class SceneBuilder : public ReferenceResolver {
 public:
  explicit SceneBuilder(Engine& engine) : engine_(engine) {}

  std::vector<std::unique_ptr<GameObject>> Build(const ScenePrototype& prototype);

  GameObject* ResolveObject(std::string_view path) override;
  GameObject* ResolvePrefab(std::string_view name) override;

 private:
  // Where a value from the file meets its field.
  void ReadField(Component* component, const ScenePrototype::Field& field,
                 const ScenePrototype::Object& object);
  // "$economy.winReward" and "${economy...}" in texts, through the engine's ContentValues:
  // resolved as each engine builds, since its settings may override the values.
  nlohmann::json ResolveValues(const nlohmann::json& value) const;

  Engine& engine_;
  const ScenePrototype* prototype_ = nullptr;
  std::vector<GameObject*> built_;  // by the prototype's object index
};

}  // namespace ringside
