#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace ringside {

class SettingsSchema;

// The settings document (content/settings.json plus command-line overrides). Values are
// addressed by dotted paths such as "ads.admob.appId".
class Settings {
 public:
  Settings() = default;
  explicit Settings(nlohmann::json document) : document_(std::move(document)) {}

  // Throws std::runtime_error naming the file. With a schema the document is checked
  // against it (see SettingsSchema): its warnings are kept in Warnings().
  static Settings LoadFile(const std::string& path, const SettingsSchema* schema = nullptr);

  const nlohmann::json* Find(std::string_view path) const;
  template <class T>
  T Get(std::string_view path, T fallback) const {
    const nlohmann::json* value = Find(path);
    if (!value || value->is_null()) return fallback;
    try {
      return value->get<T>();
    } catch (const nlohmann::json::exception&) {
      return fallback;
    }
  }
  void Set(std::string_view path, nlohmann::json value);
  const nlohmann::json& Document() const { return document_; }
  nlohmann::json& Document() { return document_; }

  // Folder of the settings file, against which relative content paths resolve.
  const std::string& BaseDir() const { return baseDir_; }
  void SetBaseDir(std::string dir) { baseDir_ = std::move(dir); }
  std::string ResolvePath(std::string_view path) const;

  // What checking the file found that did not stop it (unknown keys, wrong kinds).
  const std::vector<std::string>& Warnings() const { return warnings_; }

 private:
  nlohmann::json document_ = nlohmann::json::object();
  std::string baseDir_ = ".";
  std::vector<std::string> warnings_;
};

}  // namespace ringside
