/*
 * Keeps booleans by name, set and read from code or through registered operations. Bind adds no
 * fields, so the parameters are not among the type's scene fields.
 */
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// Animated marker state: named boolean parameters.
class Animator : public Component {
 public:
  std::map<std::string, bool, std::less<>> parameters;
  static void Bind(TypeBuilder<Animator>& b) {
    b.Operation("SetBool", &Animator::SetBool).Operation("GetBool", &Animator::GetBool);
  }
  void SetBool(std::string name, bool value) {
    auto it = parameters.find(name);
    if (it == parameters.end())
      parameters.emplace(std::move(name), value);
    else
      it->second = value;
  }
  // A name that was never set reads as false and is not added, as operator[] would do.
  bool GetBool(std::string name) const {
    auto it = parameters.find(name);
    return it != parameters.end() && it->second;
  }
};

}  // namespace ringside
