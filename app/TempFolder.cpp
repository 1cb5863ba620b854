#include "TempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace ringside {

namespace fs = std::filesystem;

TempFolder::TempFolder(const std::string& prefix, const std::string& parent) {
  const fs::path base = parent.empty() ? fs::temp_directory_path() : fs::path(parent);
  std::string pattern = (base / (prefix + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data()))
    throw std::system_error(errno, std::generic_category(),
                            "cannot make a temporary folder in " + base.string());
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // What a test made read-only inside it must not keep it from going.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

}  // namespace ringside
