/*
 * Holds one TypeInfo per registered component type and finds it by name or by C++ type. Member
 * searches start at the type itself and climb through Base, so a derived entry hides a matching
 * one in its base. Create stamps each component with its TypeInfo, which FindComponentByTypeName
 * needs to judge what the component is.
 */
#include "platform/engine/TypeRegistry.h"

#include <stdexcept>

namespace ringside {

// Registrations run during static initialization, in no fixed order across source files. A
// function-local static exists from the first call, whichever comes first.
TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type) {
  if (byName_.count(name)) throw std::logic_error("component type registered twice: " + name);
  TypeInfo& info = types_.emplace_back();
  info.name = std::move(name);
  info.type = type;
  byName_[info.name] = &info;
  byType_[type] = &info;
  return info;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> all;
  for (const TypeInfo& info : types_) all.push_back(&info);
  return all;
}

std::unique_ptr<Component> TypeRegistry::Create(std::string_view name) const {
  const TypeInfo* info = Find(name);
  // Null for an unknown name, and for a type without a factory, such as an abstract one.
  if (!info || !info->create) return nullptr;
  auto component = info->create();
  component->typeInfo_ = info;
  return component;
}

// Looked up at each call. An unregistered base gives null, which ends the climb as if there were
// no base.
const TypeInfo* TypeInfo::Base() const {
  return baseType ? TypeRegistry::Instance().Find(*baseType) : nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  for (const TypeInfo* t = this; t; t = t->Base())
    for (const FieldInfo& f : t->fields)
      if (f.name == field) return &f;
  return nullptr;
}

const FieldInfo* TypeInfo::FindStaticField(std::string_view field) const {
  for (const TypeInfo* t = this; t; t = t->Base())
    for (const FieldInfo& f : t->staticFields)
      if (f.name == field) return &f;
  return nullptr;
}

// Name and arity must both match, so operations of one name may differ in their number of
// arguments.
const OperationInfo* TypeInfo::FindOperation(std::string_view operation, std::size_t arity) const {
  for (const TypeInfo* t = this; t; t = t->Base())
    for (const OperationInfo& op : t->operations)
      if (op.name == operation && op.arity == arity) return &op;
  return nullptr;
}

bool TypeInfo::HasOperation(std::string_view operation) const {
  for (const TypeInfo* t = this; t; t = t->Base())
    for (const OperationInfo& op : t->operations)
      if (op.name == operation) return true;
  return false;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->Base())
    if (t == &other) return true;
  return false;
}

Component* FindComponentByTypeName(GameObject& object, std::string_view typeName) {
  const TypeInfo* wanted = TypeRegistry::Instance().Find(typeName);
  if (!wanted) return nullptr;
  for (const auto& c : object.Components()) {
    if (!c->IsAlive() || !c->typeInfo()) continue;
    if (c->typeInfo()->IsA(*wanted)) return c.get();
  }
  return nullptr;
}

namespace detail {

// Splits "@/Root/Child#Button" into "/Root/Child" and "Button". The "@" is optional, and without
// "#" the type is empty. A bare "/" is refused. Both results are views into the given text, which
// must outlive them.
bool SplitReference(std::string_view text, std::string_view& path, std::string_view& type) {
  if (!text.empty() && text.front() == '@') text.remove_prefix(1);
  if (text.empty() || text.front() != '/') return false;
  std::size_t hash = text.find('#');
  path = text.substr(0, hash);
  type = hash == std::string_view::npos ? std::string_view{} : text.substr(hash + 1);
  return path.size() > 1;
}

std::string ReferenceText(const GameObject* object, std::string_view type) {
  std::string text = "@" + object->Path();
  if (!type.empty()) {
    text += "#";
    text += type;
  }
  return text;
}

}  // namespace detail
}  // namespace ringside
