/*
 * Finds a module's shared object from the program's own location, loads it and remembers the
 * outcome by name for the whole process.
 */
#include "platform/engine/ProgramModules.h"

#include <dlfcn.h>

#include <filesystem>
#include <map>
#include <mutex>

namespace ringside {
namespace {

struct Opened {
  bool ok = false;
  std::string error;
};

Opened OpenModule(const std::string& name) {
  namespace fs = std::filesystem;
  std::error_code failed;
  // The link names the running executable, so the search does not depend on the working directory.
  const fs::path program = fs::read_symlink("/proc/self/exe", failed);
  if (failed) return {false, "cannot find the program's folder: " + failed.message()};
  const std::string file = "ringside-" + name + ".so";
  const fs::path here = program.parent_path();
  std::string tried;
  for (const fs::path& candidate : {here / file, (here / RINGSIDE_MODULE_DIR / file)}) {
    const fs::path path = candidate.lexically_normal();
    // Only a missing file moves the search on; one that exists but fails to load ends it.
    if (!fs::exists(path)) {
      tried += (tried.empty() ? "" : ", ") + path.string();
      continue;
    }
    // Never closed: what the module registered lives as long as the program. Its symbols
    // stay its own; it finds the program's through the program's exports.
    if (dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return {true, ""};
    return {false, "cannot open " + path.string() + ": " + dlerror()};
  }
  return {false, "no " + file + " (looked for " + tried + ")"};
}

}  // namespace

bool ProgramModules::Open(const std::string& name, std::string& error) {
  static std::mutex mutex;
  static std::map<std::string, Opened> opened;
  // Held through the load, so other callers wait; code that runs while a module loads must not
  // call Open.
  std::lock_guard lock(mutex);
  auto it = opened.find(name);
  // Failures are remembered as well, so a later call repeats the first error without looking
  // again.
  if (it == opened.end()) it = opened.emplace(name, OpenModule(name)).first;
  error = it->second.error;
  return it->second.ok;
}

}  // namespace ringside
