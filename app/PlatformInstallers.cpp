/*
 * Keeps one process-wide list that static initialisers fill through Register, and runs its
 * installers in ascending order whenever InstallAll is given a context.
 */
#include "PlatformInstallers.h"

#include <algorithm>

namespace ringside {

// A function-local static is built on first use, so registration works whichever source file
// initialises first.
std::vector<PlatformInstallers::Entry>& PlatformInstallers::Entries() {
  static std::vector<Entry> entries;
  return entries;
}

bool PlatformInstallers::Register(int order, std::string name, Installer installer) {
  Entries().push_back({order, std::move(name), std::move(installer)});
  return true;
}

void PlatformInstallers::InstallAll(InstallContext& context) {
  // Sorts a copy; the stable sort keeps registration order among equals.
  auto entries = Entries();
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.order < b.order; });
  for (auto& entry : entries) entry.installer(context);
}

}  // namespace ringside
