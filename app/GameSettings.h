#pragma once

#include <string>

#include "platform/engine/Settings.h"
#include "platform/engine/SettingsSchema.h"

namespace ringside {

// The settings of the shipped game: every key its code reads, what it reads it as, the
// default it falls back on and the range a number must keep (the README's settings
// table). A key the code starts reading belongs here too, or every start warns of it.
class GameSettings {
 public:
  static const SettingsSchema& Schema();
  // The file checked against the schema; throws std::runtime_error naming the file.
  static Settings Load(const std::string& path);
};

}  // namespace ringside
