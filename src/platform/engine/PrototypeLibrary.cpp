/*
 * Shares parsed content files between callers in two steps. The library's mutex covers only
 * finding or creating a file's entry and the notes on clean builds; the read itself runs under
 * that entry's own once_flag, so a slow file holds up just the callers that want it. Scenes and
 * prefabs go through Get, and content values follow the same pattern in Values.
 */
#include "platform/engine/PrototypeLibrary.h"

#include <filesystem>
#include <stdexcept>

#include "platform/engine/ContentValues.h"
#include "platform/engine/SceneError.h"
#include "platform/engine/SceneFileReader.h"

namespace ringside {

namespace {
// The folder's path with its separator, made once: each session asks for every template.
std::string FolderOf(const std::string& contentDir, const char* folder) {
  // The empty last part adds the trailing separator, so "content" and "scenes" give
  // "content/scenes/" and FileOf can simply append the name.
  return (std::filesystem::path(contentDir) / folder / "").string();
}

std::string FileOf(const std::string& folder, std::string_view name) {
  std::string file;
  // The 5 is the length of ".json", so the appends fit in the reserved space.
  file.reserve(folder.size() + name.size() + 5);
  return file.append(folder).append(name).append(".json");
}
}  // namespace

PrototypeLibrary::PrototypeLibrary(std::string contentDir)
    : contentDir_(std::move(contentDir)),
      scenesFolder_(FolderOf(contentDir_, "scenes")),
      prefabsFolder_(FolderOf(contentDir_, "prefabs")) {}

std::shared_ptr<const ScenePrototype> PrototypeLibrary::Scene(std::string_view name) const {
  return Get(FileOf(scenesFolder_, name));
}

std::shared_ptr<const ScenePrototype> PrototypeLibrary::Prefab(std::string_view name) const {
  return Get(FileOf(prefabsFolder_, name));
}

bool PrototypeLibrary::BuildsCleanly(std::string_view prefab, const Settings& settings) const {
  const std::shared_ptr<Entry> entry = EntryOf(FileOf(prefabsFolder_, prefab));
  std::shared_ptr<const nlohmann::json> cleanWith;
  {
    std::lock_guard lock(mutex_);
    if (!entry->buildsCleanly) return false;
    cleanWith = entry->cleanWithSettings;
  }
  // A null document means the build read no settings. The comparison runs outside the lock on a
  // shared document that is never changed after it is noted.
  return !cleanWith || *cleanWith == settings.Document();
}

void PrototypeLibrary::NoteBuildsCleanly(std::string_view prefab,
                                         const Settings* valuesFrom) const {
  const std::shared_ptr<Entry> entry = EntryOf(FileOf(prefabsFolder_, prefab));
  // Copied before the lock is taken, to keep the locked part short.
  auto cleanWith =
      valuesFrom ? std::make_shared<const nlohmann::json>(valuesFrom->Document()) : nullptr;
  std::lock_guard lock(mutex_);
  // The first clean build is the one others are compared with.
  if (entry->buildsCleanly) return;
  entry->buildsCleanly = true;
  entry->cleanWithSettings = std::move(cleanWith);
}

std::shared_ptr<const nlohmann::json> PrototypeLibrary::Values(const std::string& file) const {
  std::shared_ptr<ValuesEntry> entry;
  {
    std::lock_guard lock(mutex_);
    std::shared_ptr<ValuesEntry>& slot = values_[file];
    if (!slot) slot = std::make_shared<ValuesEntry>();
    // The shared pointer keeps the entry usable after the lock is released; the slot in the map is
    // touched only under it.
    entry = slot;
  }
  std::call_once(entry->read, [&] {
    try {
      entry->document = ContentValues::ReadFile(file);
    } catch (const std::runtime_error& e) {
      // Caught inside the call, because an exception leaving call_once would leave the flag unset
      // and the next caller would read the file again.
      entry->error = e.what();
    }
  });
  // A null document without an error is a normal result and is returned as it is.
  if (!entry->error.empty()) throw std::runtime_error(entry->error);
  return entry->document;
}

std::shared_ptr<PrototypeLibrary::Entry> PrototypeLibrary::EntryOf(const std::string& path) const {
  std::lock_guard lock(mutex_);
  std::shared_ptr<Entry>& slot = entries_[path];
  if (!slot) slot = std::make_shared<Entry>();
  return slot;
}

std::shared_ptr<const ScenePrototype> PrototypeLibrary::Get(const std::string& path) const {
  const std::shared_ptr<Entry> entry = EntryOf(path);
  std::call_once(entry->read, [&] {
    try {
      entry->prototype = SceneFileReader::Read(path);
    } catch (const SceneError& e) {
      entry->error = e.what();
    }
  });
  // No prototype means the one read failed, so every caller gets a new SceneError with the stored
  // text.
  if (!entry->prototype) throw SceneError(entry->error);
  return entry->prototype;
}

}  // namespace ringside
