/*
 * Describes C++ component types at run time, so that they can be created, copied, read, written
 * and called by name. The macro defines a constant whose initializer calls Register, which adds a
 * TypeInfo, sets its factories and passes a TypeBuilder to the type's own Bind. Each builder call
 * wraps a member or function pointer in lambdas that convert to and from JSON through FieldCodec.
 * Those for instance members cast the component to T unchecked, so the caller must pass a T or a
 * type derived from it.
 */
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"

namespace ringside {

struct FieldInfo {
  std::string name;
  std::function<void(Component*, const nlohmann::json&, ReferenceResolver*)> read;
  std::function<nlohmann::json(const Component*)> write;
  // A Property leaves this empty as well, so test it before calling.
  std::function<void(Component*, const RemapTable&)> remap;  // empty for static fields
};

struct OperationInfo {
  std::string name;
  std::size_t arity = 0;
  bool isStatic = false;
  // Needs at least `arity` arguments, which are indexed without a check. A void operation returns
  // JSON null, and a static one ignores the component.
  std::function<nlohmann::json(Component*, const std::vector<nlohmann::json>&, ReferenceResolver*)>
      call;
};

// What the registry knows of one component type: its name, its base, how to make and
// copy one, its scene fields, its static fields and its public operations.
struct TypeInfo {
  std::string name;
  // A std::type_index has no default constructor, so typeid(void) stands in until Add sets the
  // real type.
  std::type_index type = typeid(void);
  // Kept as a type and not as a pointer, so a base may be registered after the types derived from
  // it.
  std::optional<std::type_index> baseType;
  // Empty when the type is abstract or has no default constructor; clone is likewise empty for a
  // type that cannot be copied.
  std::function<std::unique_ptr<Component>()> create;
  std::function<std::unique_ptr<Component>(const Component&)> clone;
  std::vector<FieldInfo> fields;
  std::vector<FieldInfo> staticFields;
  std::vector<OperationInfo> operations;

  const TypeInfo* Base() const;
  const FieldInfo* FindField(std::string_view field) const;
  const FieldInfo* FindStaticField(std::string_view field) const;
  const OperationInfo* FindOperation(std::string_view operation, std::size_t arity) const;
  bool HasOperation(std::string_view operation) const;
  bool IsA(const TypeInfo& other) const;
};

template <class T>
class TypeBuilder;

// The one place where names are tied to code: component types register their name,
// their scene fields and their public operations here, once, at program start.
class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  template <class T>
  bool Register(std::string name);

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  std::vector<const TypeInfo*> All() const;

  std::unique_ptr<Component> Create(std::string_view name) const;

 private:
  TypeInfo& Add(std::string name, std::type_index type);
  // Adding to the end of a deque leaves its elements in place, so the pointers in both maps and
  // those returned by Find stay valid. A vector would move them as it grows.
  std::deque<TypeInfo> types_;
  std::unordered_map<std::string, TypeInfo*> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

namespace detail {
// Decaying the type lets a `const std::string&` parameter be read into a string of its own. The
// decayed type must be default constructible.
template <class A>
std::decay_t<A> ReadArgument(const nlohmann::json& v, ReferenceResolver* r) {
  std::decay_t<A> value{};
  FieldCodec<std::decay_t<A>>::Read(value, v, r);
  return value;
}

// Pairs args[I] with the I-th parameter type: for (std::string, bool), args[0] is read as a string
// and args[1] as a bool. C++ does not fix the order in which these reads happen.
template <class R, class F, class Tuple, std::size_t... I>
nlohmann::json CallWith(F f, const std::vector<nlohmann::json>& args, ReferenceResolver* r,
                        std::index_sequence<I...>) {
  // A void result cannot be passed to Write, so that branch must not even be compiled.
  if constexpr (std::is_void_v<R>) {
    f(ReadArgument<std::tuple_element_t<I, Tuple>>(args[I], r)...);
    return nullptr;
  } else {
    return FieldCodec<std::decay_t<R>>::Write(
        f(ReadArgument<std::tuple_element_t<I, Tuple>>(args[I], r)...));
  }
}
}  // namespace detail

// The binding block of one type: `static void Bind(TypeBuilder<T>& b)` in the class.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // Records a single base; a second call replaces the first.
  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    info_.baseType = std::type_index(typeid(B));
    return *this;
  }

  template <class F>
  TypeBuilder& Field(std::string name, F T::*member) {
    info_.fields.push_back(
        FieldInfo{std::move(name),
                  [member](Component* c, const nlohmann::json& v, ReferenceResolver* r) {
                    FieldCodec<F>::Read(static_cast<T*>(c)->*member, v, r);
                  },
                  [member](const Component* c) {
                    return FieldCodec<F>::Write(static_cast<const T*>(c)->*member);
                  },
                  [member](Component* c, const RemapTable& table) {
                    FieldCodec<F>::Remap(static_cast<T*>(c)->*member, table);
                  }});
    return *this;
  }

  // A field whose value passes through the type's own setter, as code's value does.
  template <class F>
  TypeBuilder& Property(std::string name, F (T::*getter)() const, void (T::*setter)(F)) {
    info_.fields.push_back(FieldInfo{
        std::move(name),
        [setter](Component* c, const nlohmann::json& v, ReferenceResolver* r) {
          // The value is read into a fresh local, not over the current one, and reaches the object
          // only through the setter.
          std::decay_t<F> value{};
          FieldCodec<std::decay_t<F>>::Read(value, v, r);
          (static_cast<T*>(c)->*setter)(value);
        },
        [getter](const Component* c) {
          return FieldCodec<std::decay_t<F>>::Write((static_cast<const T*>(c)->*getter)());
        },
        nullptr});
    return *this;
  }

  // A class-wide field, reached through an accessor (one value per engine thread).
  template <class F>
  TypeBuilder& StaticField(std::string name, F& (*accessor)()) {
    // The accessor is called at each read and write, not here, so it yields the value of the
    // thread making the access.
    info_.staticFields.push_back(FieldInfo{
        std::move(name),
        [accessor](Component*, const nlohmann::json& v, ReferenceResolver* r) {
          FieldCodec<F>::Read(accessor(), v, r);
        },
        [accessor](const Component*) { return FieldCodec<F>::Write(accessor()); }, nullptr});
    return *this;
  }

  template <class R, class... A>
  TypeBuilder& Operation(std::string name, R (T::*method)(A...)) {
    info_.operations.push_back(OperationInfo{
        std::move(name), sizeof...(A), false,
        [method](Component* c, const std::vector<nlohmann::json>& args, ReferenceResolver* r) {
          auto* self = static_cast<T*>(c);
          // The explicit return type R keeps a returned reference a reference; plain auto
          // deduction would copy it.
          auto call = [self, method](auto&&... a) -> R {
            return (self->*method)(std::forward<decltype(a)>(a)...);
          };
          return detail::CallWith<R, decltype(call), std::tuple<A...>>(
              call, args, r, std::index_sequence_for<A...>{});
        }});
    return *this;
  }

  // A pointer to a const method has a different type, so const methods need this overload.
  template <class R, class... A>
  TypeBuilder& Operation(std::string name, R (T::*method)(A...) const) {
    info_.operations.push_back(OperationInfo{
        std::move(name), sizeof...(A), false,
        [method](Component* c, const std::vector<nlohmann::json>& args, ReferenceResolver* r) {
          auto* self = static_cast<const T*>(c);
          auto call = [self, method](auto&&... a) -> R {
            return (self->*method)(std::forward<decltype(a)>(a)...);
          };
          return detail::CallWith<R, decltype(call), std::tuple<A...>>(
              call, args, r, std::index_sequence_for<A...>{});
        }});
    return *this;
  }

  template <class R, class... A>
  TypeBuilder& StaticOperation(std::string name, R (*function)(A...)) {
    info_.operations.push_back(OperationInfo{
        std::move(name), sizeof...(A), true,
        [function](Component*, const std::vector<nlohmann::json>& args, ReferenceResolver* r) {
          return detail::CallWith<R, R (*)(A...), std::tuple<A...>>(
              function, args, r, std::index_sequence_for<A...>{});
        }});
    return *this;
  }

 private:
  TypeInfo& info_;
};

template <class T>
bool TypeRegistry::Register(std::string name) {
  TypeInfo& info = Add(std::move(name), std::type_index(typeid(T)));
  // Without this test, registering an abstract type would fail to compile, as make_unique could
  // not build it.
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
  }
  if constexpr (!std::is_abstract_v<T> && std::is_copy_constructible_v<T>) {
    // The copy is a T whatever `c` really is, so use the clone of the component's own type or
    // derived parts are lost.
    info.clone = [](const Component& c) {
      return std::unique_ptr<Component>(std::make_unique<T>(static_cast<const T&>(c)));
    };
  }
  TypeBuilder<T> builder(info);
  T::Bind(builder);
  // The result gives the macro's constant something to be initialized with.
  return true;
}

}  // namespace ringside

// Registers a component type under its class name; put it in the type's .cpp file.
#define RINGSIDE_REGISTER_COMPONENT(T)                      \
  namespace {                                               \
  [[maybe_unused]] const bool ringside_registered_##T =     \
      ::ringside::TypeRegistry::Instance().Register<T>(#T); \
  }
