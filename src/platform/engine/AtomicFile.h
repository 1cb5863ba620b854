#pragma once

#include <string>
#include <string_view>

namespace ringside {

// Replaces a file's contents so that a reader (or a kill at any moment) sees either the
// old file or the new one, never a part: the text goes to a temporary file beside it,
// is flushed to the disk, and is renamed over the file.
class AtomicFile {
 public:
  // Empty on success, else what went wrong (the file keeps its old contents).
  static std::string Write(const std::string& path, std::string_view contents);
  // Removes the temporary files beside `path` that a killed writer left behind (those of a
  // process still running are its own business).
  static void RemoveStale(const std::string& path);
};

}  // namespace ringside
