#pragma once

#include <filesystem>
#include <string>

#include "TempFolder.h"

namespace ringside::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return folder_.path(); }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  std::string File(const std::string& name) const { return *this / name; }

 private:
  TempFolder folder_{"ringside-test"};
  std::filesystem::path path_{folder_.path()};
};

}  // namespace ringside::testing
