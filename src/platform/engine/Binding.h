#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/GameObject.h"

namespace ringside {

// A control's call of a registered operation: {"call": "Type.Op", "target": "/path",
// "args": [..]}. Without a target the instance of Type in the loaded scenes is used;
// a static operation needs none.
struct Binding {
  std::string call;
  Ref<GameObject> target;
  std::vector<nlohmann::json> args;

  // Runs the call; a failure is logged at error level, never thrown into the game.
  void Invoke(Engine& engine) const;
};

template <>
struct FieldCodec<Binding> {
  static void Read(Binding& out, const nlohmann::json& v, ReferenceResolver* r);
  static nlohmann::json Write(const Binding& v);
  static void Remap(Binding& v, const RemapTable& table) {
    FieldCodec<Ref<GameObject>>::Remap(v.target, table);
  }
};

}  // namespace ringside
