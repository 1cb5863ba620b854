/*
 * Keeps the settings as one JSON document that dotted paths read and write. Loading parses the
 * file, lets the schema check it, then remembers the file's folder, against which ResolvePath
 * later places relative paths.
 */
#include "platform/engine/Settings.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/engine/JsonReader.h"
#include "platform/engine/SettingsSchema.h"

namespace ringside {

Settings Settings::LoadFile(const std::string& path, const SettingsSchema* schema) {
  std::error_code ec;
  // Some platforms open a folder as a stream and fail only on reading. With `ec` a missing path
  // does not throw here but reaches the open check below.
  if (std::filesystem::is_directory(path, ec))
    throw std::runtime_error("settings file " + path + " is a folder");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open settings file " + path);
  nlohmann::json document;
  try {
    document = JsonReader::Parse(in, path);
  } catch (const JsonError& e) {
    throw std::runtime_error("settings file " + std::string(e.what()));
  }
  if (!document.is_object())
    throw std::runtime_error("settings file " + path + " is not an object");
  std::vector<std::string> warnings;
  // Apply may change the document, so it runs before the document is moved into the settings.
  if (schema) warnings = schema->Apply(document, path);
  Settings settings(std::move(document));
  settings.warnings_ = std::move(warnings);
  // Made absolute first, as a bare file name has no parent path.
  settings.SetBaseDir(std::filesystem::absolute(path).parent_path().string());
  return settings;
}

// Null when a step is missing or not inside an object; an empty path gives the whole document.
const nlohmann::json* Settings::Find(std::string_view path) const {
  const nlohmann::json* node = &document_;
  while (!path.empty()) {
    std::size_t dot = path.find('.');
    std::string key(path.substr(0, dot));
    if (!node->is_object()) return nullptr;
    auto it = node->find(key);
    if (it == node->end()) return nullptr;
    node = &*it;
    if (dot == std::string_view::npos) break;
    path.remove_prefix(dot + 1);
  }
  return node;
}

// Creates the sections on the way and replaces a non-object in its path: setting "a.b" to 1 in
// {"a": 5} leaves {"a": {"b": 1}}.
void Settings::Set(std::string_view path, nlohmann::json value) {
  nlohmann::json* node = &document_;
  while (true) {
    std::size_t dot = path.find('.');
    std::string key(path.substr(0, dot));
    if (!node->is_object()) *node = nlohmann::json::object();
    if (dot == std::string_view::npos) {
      (*node)[key] = std::move(value);
      return;
    }
    node = &(*node)[key];
    path.remove_prefix(dot + 1);
  }
}

std::string Settings::ResolvePath(std::string_view path) const {
  std::filesystem::path p{std::string(path)};
  if (p.is_absolute()) return p.string();
  return (std::filesystem::path(baseDir_) / p).lexically_normal().string();
}

}  // namespace ringside
