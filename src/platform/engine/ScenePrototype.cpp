/*
 * Looks up a path by exact match, without building a std::string.
 */
#include "platform/engine/ScenePrototype.h"

namespace ringside {

std::size_t ScenePrototype::Find(std::string_view path) const {
  auto it = byPath_.find(path);
  return it == byPath_.end() ? kNone : it->second;
}

}  // namespace ringside
