/*
 * Reads a control's call from JSON into a Binding, writes it back and runs it. Read checks the
 * type, the operation and the argument count against the TypeRegistry, so a misspelled call fails
 * while loading rather than when pressed. Invoke looks the operation up again from the stored
 * text, since a Binding keeps no pointer to type data.
 */
#include "platform/engine/Binding.h"

#include "platform/engine/Engine.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

void FieldCodec<Binding>::Read(Binding& out, const nlohmann::json& v, ReferenceResolver* r) {
  if (!v.is_object())
    throw FieldError("expected a binding {\"call\": \"Type.Op\"}, got " + v.dump());
  // Filled aside and moved to out only at the end, so a throw leaves the caller's binding as it
  // was.
  Binding binding;
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (it.key() == "call") {
      FieldCodec<std::string>::Read(binding.call, *it, r);
    } else if (it.key() == "target") {
      nlohmann::json target = *it;
      if (target.is_string() && !target.get<std::string>().empty() &&
          target.get<std::string>().front() == '/')
        target = "@" + target.get<std::string>();
      FieldCodec<Ref<GameObject>>::Read(binding.target, target, r);
    } else if (it.key() == "args") {
      if (!it->is_array()) throw FieldError("binding args must be an array");
      binding.args = it->get<std::vector<nlohmann::json>>();
    } else {
      throw FieldError("unknown binding member " + it.key());
    }
  }
  // "Shop.Open" splits at its first dot into type "Shop" and operation "Open". A missing "call"
  // leaves the text empty and is refused here too.
  std::size_t dot = binding.call.find('.');
  if (dot == std::string::npos)
    throw FieldError("binding call must be \"Type.Op\": " + binding.call);
  const TypeInfo* type = TypeRegistry::Instance().Find(binding.call.substr(0, dot));
  if (!type) throw FieldError("binding names unknown type " + binding.call);
  std::string op = binding.call.substr(dot + 1);
  if (!type->FindOperation(op, binding.args.size()))
    throw FieldError("binding names unknown operation " + binding.call + " with " +
                     std::to_string(binding.args.size()) + " arguments");
  out = std::move(binding);
}

nlohmann::json FieldCodec<Binding>::Write(const Binding& v) {
  nlohmann::json out{{"call", v.call}, {"args", v.args}};
  // Without this member, a binding read back finds its instance by type.
  if (v.target) out["target"] = v.target->Path();
  return out;
}

void Binding::Invoke(Engine& engine) const {
  std::size_t dot = call.find('.');
  const TypeInfo* type = TypeRegistry::Instance().Find(call.substr(0, dot));
  const OperationInfo* op = type ? type->FindOperation(call.substr(dot + 1), args.size()) : nullptr;
  if (!op) {
    engine.log().Error("binding: no operation " + call);
    return;
  }
  Component* self = nullptr;
  if (!op->isStatic) {
    if (target) {
      self = FindComponentByTypeName(*target, type->name);
    } else {
      // FindByType prefers an active and enabled instance and falls back to the first inactive
      // one.
      self = engine.FindByType(*type);
    }
    if (!self) return;  // the control's target is gone: nothing to call
  }
  try {
    op->call(self, args, nullptr);
  } catch (const std::exception& e) {
    engine.log().Error(e.what());
  }
}

}  // namespace ringside
