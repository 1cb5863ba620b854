#include "platform/engine/PrototypeLibrary.h"

#include <filesystem>

#include "platform/engine/SceneError.h"
#include "platform/engine/SceneFileReader.h"

namespace ringside {

namespace {
std::string FileOf(const std::string& contentDir, const char* folder, std::string_view name) {
  return (std::filesystem::path(contentDir) / folder / (std::string(name) + ".json")).string();
}
}  // namespace

std::shared_ptr<const ScenePrototype> PrototypeLibrary::Scene(std::string_view name) const {
  return Get(FileOf(contentDir_, "scenes", name));
}

std::shared_ptr<const ScenePrototype> PrototypeLibrary::Prefab(std::string_view name) const {
  return Get(FileOf(contentDir_, "prefabs", name));
}

std::shared_ptr<const ScenePrototype> PrototypeLibrary::Get(const std::string& path) const {
  std::shared_ptr<Entry> entry;
  {
    std::lock_guard lock(mutex_);
    std::shared_ptr<Entry>& slot = entries_[path];
    if (!slot) slot = std::make_shared<Entry>();
    entry = slot;
  }
  std::call_once(entry->read, [&] {
    try {
      entry->prototype = SceneFileReader::Read(path);
    } catch (const SceneError& e) {
      entry->error = e.what();
    }
  });
  if (!entry->prototype) throw SceneError(entry->error);
  return entry->prototype;
}

}  // namespace ringside
