#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace ringside {

class PrototypeLibrary;
class Settings;

// Named JSON documents that scene and prefab files refer to, so a number is written once
// (the economy: content/economy.json under the name "economy").
//
// - A field value "$economy.winReward" is replaced by that value, which then meets the
//   field's own type check. Paths are dotted; a number indexes an array
//   ("$economy.videoTiers.coins.2").
// - Inside a text, "${economy.videoTiers.coins.0}" is replaced by the value's text, and
//   "${economy.videoTiers.videos.0|video|videos}" by the number followed by the word that
//   fits it ("1 video", "3 videos").
// A string that starts with "$" and a digit ("$100") is plain text.
//
// A document named in a reference is read from the content folder (NAME.json, or
// FOLDER/NAME.json for "$fighters/kaito.moves") when it is first used; the settings' member of the same name overrides its values by path
// ({"economy": {"videoTiers.coins.2": 400}}).
class ContentValues {
 public:
  ContentValues() = default;
  // With `read`, the documents come from its one read of each file, shared by the engines
  // of the process.
  ContentValues(std::string contentDir, const Settings* settings,
                const PrototypeLibrary* read = nullptr)
      : contentDir_(std::move(contentDir)), settings_(settings), read_(read) {}

  // The document of a file: null when it cannot be opened; throws std::runtime_error
  // naming the file when it is not a JSON object.
  static std::shared_ptr<const nlohmann::json> ReadFile(const std::string& file);

  void Add(const std::string& name, nlohmann::json document);
  // The document, read on first use; throws std::runtime_error naming the file when it
  // cannot be read or an override does not fit.
  const nlohmann::json& Document(const std::string& name) const;

  // The value at "name.path", or null when there is none.
  const nlohmann::json* Find(std::string_view path) const;
  // Replaces the value at an existing path with one of the same kind (an integer for an
  // integer, a number for a number, an array for an array...). Throws std::runtime_error
  // naming the path when it does not exist or the kind differs.
  void Override(std::string_view path, const nlohmann::json& value);

  // True when the value holds a reference anywhere (cheap: no copy).
  static bool HasReferences(const nlohmann::json& value);
  // The value with every reference replaced. Throws std::runtime_error naming the
  // reference that does not resolve.
  nlohmann::json Resolve(const nlohmann::json& value) const;

 private:
  std::string ResolveText(const std::string& text) const;
  const nlohmann::json& Lookup(std::string_view path) const;
  const nlohmann::json* Load(std::string_view name) const;

  std::string contentDir_;
  const Settings* settings_ = nullptr;
  const PrototypeLibrary* read_ = nullptr;
  // Read on first use: a scene load asks through a const reader.
  mutable std::map<std::string, nlohmann::json, std::less<>> documents_;
};

}  // namespace ringside
