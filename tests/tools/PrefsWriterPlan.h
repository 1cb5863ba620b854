#pragma once

#include <string>

namespace ringside::writer_plan {

// The writer's operation number i, known to the writer and to the test that kills it:
// a set or a delete of one of a few dozen keys, some of them not ASCII.
inline std::string KeyOf(long i) {
  long slot = i % 61;
  return (slot % 5 == 0 ? "ключ-" : "key") + std::to_string(slot);
}
inline bool IsDelete(long i) { return i % 7 == 3; }
inline int ValueOf(long i) { return static_cast<int>(i * 2654435761L % 2000000011L) - 1000000000; }

}  // namespace ringside::writer_plan
