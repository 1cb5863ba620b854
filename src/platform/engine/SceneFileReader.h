#pragma once

#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/ScenePrototype.h"

namespace ringside {

// Reads a scene or template file into a prototype, once, for any number of engines to
// build from (SceneBuilder). Strict: an unknown type, field or member, a member of the
// wrong kind, or objects or values nested deeper than kMaxDepth throw one SceneError
// naming the file, the object path and the field. Field values are checked against their
// fields when an engine builds the prototype.
class SceneFileReader {
 public:
  // Far beyond any real scene, and shallow enough for the stack of every thread.
  static constexpr std::size_t kMaxDepth = 100;

  static std::shared_ptr<const ScenePrototype> Read(const std::string& path);
  static std::shared_ptr<const ScenePrototype> Read(const nlohmann::json& document,
                                                    const std::string& label);

 private:
  struct PendingComponent {
    std::size_t object;
    std::size_t component;
    const nlohmann::json* entry;
  };

  explicit SceneFileReader(ScenePrototype& prototype) : prototype_(prototype) {}
  void ReadDocument(const nlohmann::json& document);
  void ReadObject(const nlohmann::json& spec, std::size_t parent, const std::string& parentPath,
                  bool reachable, std::size_t depth);
  void ReadFields(const PendingComponent& pending);
  // A value nested too deep would exhaust the stack of whatever reads or prints it.
  void CheckDepth(const nlohmann::json& value, const std::string& objectPath,
                  const std::string& field) const;
  [[noreturn]] void Fail(const std::string& objectPath, const std::string& field,
                         const std::string& message) const;

  ScenePrototype& prototype_;
  std::vector<PendingComponent> pending_;
};

}  // namespace ringside
