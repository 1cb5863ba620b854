#pragma once

#include <string>

#include "platform/framework/StructCodec.h"

namespace ringside {

// A stage a battle is fought on.
struct StageRecord {
  using IsFieldStruct = StageRecord;
  std::string name;
  std::string screenshot;  // picture for the selection and loading screens
  std::string music;       // played while a battle runs on it; may be empty

  template <class V>
  static void Members(V& v) {
    v("name", &StageRecord::name);
    v("screenshot", &StageRecord::screenshot);
    v("music", &StageRecord::music);
  }
};

}  // namespace ringside
