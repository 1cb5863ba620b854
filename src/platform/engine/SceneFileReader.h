#pragma once

#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/JsonReader.h"
#include "platform/engine/ScenePrototype.h"

namespace ringside {

// Reads a scene or template file into a prototype, once, for any number of engines to
// build from (SceneBuilder). Strict: an unknown type, field or member, or a member of the
// wrong kind throws one SceneError naming the file, the object path and the field; a file
// nested deeper than kMaxDepth levels (JsonReader's limit) is refused as it is parsed.
// Field values are checked against their fields when an engine builds the prototype.
class SceneFileReader {
 public:
  // Far beyond any real scene, and shallow enough for the stack of every thread; templates
  // placed in templates stop at the same depth.
  static constexpr std::size_t kMaxDepth = JsonReader::kMaxDepth;

  static std::shared_ptr<const ScenePrototype> Read(const std::string& path);

 private:
  struct PendingComponent {
    std::size_t object;
    std::size_t component;
    const nlohmann::json* entry;
  };

  explicit SceneFileReader(ScenePrototype& prototype) : prototype_(prototype) {}
  void ReadDocument(const nlohmann::json& document);
  void ReadObject(const nlohmann::json& spec, std::size_t parent, const std::string& parentPath,
                  bool reachable);
  void ReadFields(const PendingComponent& pending);
  [[noreturn]] void Fail(const std::string& objectPath, const std::string& field,
                         const std::string& message) const;

  ScenePrototype& prototype_;
  std::vector<PendingComponent> pending_;
};

}  // namespace ringside
