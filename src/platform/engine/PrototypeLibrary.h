#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/ScenePrototype.h"
#include "platform/engine/Settings.h"

namespace ringside {

// The scenes (content/scenes/NAME.json) and templates (content/prefabs/NAME.json) of one
// content folder, each read once, on first use, into a prototype that every engine given
// this library builds from. Safe to share between engines on any number of threads: a
// file is read by one of them while the others wait for it, and a prototype never
// changes once read. A file that cannot be read gives the same SceneError every time.
class PrototypeLibrary {
 public:
  explicit PrototypeLibrary(std::string contentDir);
  PrototypeLibrary(const PrototypeLibrary&) = delete;
  PrototypeLibrary& operator=(const PrototypeLibrary&) = delete;

  const std::string& contentDir() const { return contentDir_; }
  std::shared_ptr<const ScenePrototype> Scene(std::string_view name) const;
  std::shared_ptr<const ScenePrototype> Prefab(std::string_view name) const;

  // A file of content values (ContentValues::ReadFile), read once: null when it cannot be
  // opened; the same std::runtime_error every time for one that is no JSON object.
  std::shared_ptr<const nlohmann::json> Values(const std::string& file) const;

  // Whether an engine built this template whole, from the top, without an error: every
  // engine then builds it the same way, and may leave it until it is used. One that reads
  // content values builds the same way only with the same settings, which it notes.
  bool BuildsCleanly(std::string_view prefab, const Settings& settings) const;
  void NoteBuildsCleanly(std::string_view prefab, const Settings* valuesFrom) const;

 private:
  struct Entry {
    std::once_flag read;
    std::shared_ptr<const ScenePrototype> prototype;
    std::string error;
    // Under the library's lock.
    bool buildsCleanly = false;
    std::shared_ptr<const nlohmann::json> cleanWithSettings;  // null: whatever the settings
  };
  struct ValuesEntry {
    std::once_flag read;
    std::shared_ptr<const nlohmann::json> document;
    std::string error;
  };
  std::shared_ptr<Entry> EntryOf(const std::string& path) const;
  std::shared_ptr<const ScenePrototype> Get(const std::string& path) const;

  std::string contentDir_;
  std::string scenesFolder_;
  std::string prefabsFolder_;
  mutable std::mutex mutex_;
  mutable std::unordered_map<std::string, std::shared_ptr<Entry>> entries_;       // by path
  mutable std::unordered_map<std::string, std::shared_ptr<ValuesEntry>> values_;  // by path
};

}  // namespace ringside
