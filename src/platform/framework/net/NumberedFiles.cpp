/*
 * Scans a folder for names that begin with a number and a dash, deletes the lowest-numbered until
 * one more fits, and returns a path numbered one above the highest.
 */
#include "platform/framework/net/NumberedFiles.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

namespace ringside {

std::string NumberedFiles::Next(const std::string& folder, const std::string& name, int keep) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder, ec)) return {};
  std::vector<std::pair<long, fs::path>> files;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string file = entry.path().filename().string();
    char* end = nullptr;
    const long number = std::strtol(file.c_str(), &end, 10);
    if (end != file.c_str() && *end == '-') files.emplace_back(number, entry.path());
  }
  std::sort(files.begin(), files.end());
  const long next = files.empty() ? 1 : files.back().first + 1;
  // With `keep` at 50 and 50 numbered files present, one goes, leaving room for the caller's; a
  // `keep` below 1 counts as 1.
  while (!files.empty() && files.size() >= static_cast<std::size_t>(std::max(1, keep))) {
    fs::remove(files.front().second, ec);
    files.erase(files.begin());
  }
  return (fs::path(folder) / fmt::format("{:06d}-{}", next, name)).string();
}

}  // namespace ringside
