#pragma once

#include <string>

namespace ringside {

// A fresh folder made with mkdtemp, so no other process can have chosen the same name,
// removed with everything in it when this ends: `--data-temp`, the simulator's sessions,
// the benchmarks' and the tests' folders.
class TempFolder {
 public:
  // Under `parent` (the system's temporary folder when empty), named `prefix` and six
  // random characters. Throws std::system_error when the folder cannot be made.
  explicit TempFolder(const std::string& prefix = "ringside", const std::string& parent = "");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace ringside
