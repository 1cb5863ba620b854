#pragma once

#include <stdexcept>
#include <string>

namespace ringside {

// A scene that cannot be loaded: names the file, the object path and the field.
class SceneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;

  // "FILE: /Object/Path: field: message", the form of every fault found in a scene file.
  static SceneError At(const std::string& file, const std::string& objectPath,
                       const std::string& field, const std::string& message) {
    std::string text = file + ": " + (objectPath.empty() ? "/" : objectPath);
    if (!field.empty()) text += ": " + field;
    return SceneError(text + ": " + message);
  }
};

}  // namespace ringside
