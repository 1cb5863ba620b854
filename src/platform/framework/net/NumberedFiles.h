#pragma once

#include <string>

namespace ringside {

// A folder of files numbered in the order they were written ("000012-NAME"), bounded: the
// oldest go once there are enough. Replays and desync reports are kept so.
class NumberedFiles {
 public:
  // The path for the next file, "FOLDER/NNNNNN-NAME" (the folder made when missing), once
  // the oldest files beyond `keep` - 1 are removed. Empty when the folder cannot be made.
  static std::string Next(const std::string& folder, const std::string& name, int keep);
};

}  // namespace ringside
