#pragma once

#include <string>

#include "TempFolder.h"

namespace ringside::bench {

// A fresh folder under the system's temporary folder, removed with everything in it.
class ScratchDir {
 public:
  const std::string& path() const { return folder_.path(); }

 private:
  TempFolder folder_{"ringside-bench"};
};

}  // namespace ringside::bench
