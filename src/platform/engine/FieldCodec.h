/*
 * Turns JSON values into typed fields and back, and redirects the references held by copied
 * fields. The compiler picks a FieldCodec specialisation by field type, and each offers the same
 * static trio of Read, Write and Remap, so the container codecs can recurse into the codec of
 * their element. Read checks the JSON kind before converting and throws FieldError on a mismatch.
 * Plain values ignore the resolver and the table: references and prefabs need the resolver, and
 * only a Ref is changed by Remap. The table must be complete before Remap runs, because a Ref
 * whose target isn't in it keeps pointing at the original.
 */
#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"

namespace ringside {

// A scene value that does not fit its field; the loader adds file and object path.
class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Turns "@/A/B" and "prefab:Name" into objects while a scene or a command is read.
class ReferenceResolver {
 public:
  virtual ~ReferenceResolver() = default;
  // The Ref codecs pass the path without its type part and turn a null result into a "broken
  // reference" FieldError.
  virtual GameObject* ResolveObject(std::string_view path) = 0;
  // An empty Prefab for an unknown template; throws SceneError for one that cannot be built.
  virtual Prefab ResolvePrefab(std::string_view name) = 0;
};

// Old entity to its copy, used to point a template copy's references at the copy.
using RemapTable = std::unordered_map<const Entity*, Entity*>;

// Used for references that name a type; the caller narrows the result with dynamic_cast, so null
// and a component of an unrelated type end in the same error.
Component* FindComponentByTypeName(GameObject& object, std::string_view typeName);

// How one field type is read from and written to scene JSON, and remapped in copies.
// Specialise it for a struct field type to make that type usable in scenes.
template <class T, class Enable = void>
struct FieldCodec {
  // The condition depends on T so that it fails only when this primary template is instantiated,
  // not when the header is parsed.
  static_assert(sizeof(T) == 0, "no FieldCodec for this field type");
};

template <>
struct FieldCodec<bool> {
  static void Read(bool& out, const nlohmann::json& v, ReferenceResolver*) {
    if (!v.is_boolean()) throw FieldError("expected a boolean, got " + v.dump());
    out = v.get<bool>();
  }
  static nlohmann::json Write(const bool& v) { return v; }
  static void Remap(bool&, const RemapTable&) {}
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(T& out, const nlohmann::json& v, ReferenceResolver*) {
    // Accepts signed and unsigned JSON integers but not floats, so 3.0 is refused even for an int
    // field.
    if (!v.is_number_integer()) throw FieldError("expected an integer, got " + v.dump());
    // A value that does not fit would be stored wrapped around.
    const bool fits = v.is_number_unsigned() ? std::in_range<T>(v.get<std::uint64_t>())
                                             : std::in_range<T>(v.get<std::int64_t>());
    // For a std::uint8_t field, 300 takes the unsigned branch and -1 the signed one; both are out
    // of range and throw here, before out is touched.
    if (!fits) throw FieldError("integer out of range, got " + v.dump());
    out = v.get<T>();
  }
  static nlohmann::json Write(const T& v) { return v; }
  static void Remap(T&, const RemapTable&) {}
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static void Read(T& out, const nlohmann::json& v, ReferenceResolver*) {
    if (!v.is_number_integer()) throw FieldError("expected an integer, got " + v.dump());
    using Underlying = std::underlying_type_t<T>;
    // Only the range of the underlying type is checked, not the enumerators: with an int
    // underneath, 7 is accepted even if no enumerator has that value.
    const bool fits = v.is_number_unsigned() ? std::in_range<Underlying>(v.get<std::uint64_t>())
                                             : std::in_range<Underlying>(v.get<std::int64_t>());
    if (!fits) throw FieldError("integer out of range, got " + v.dump());
    out = static_cast<T>(v.get<std::int64_t>());
  }
  static nlohmann::json Write(const T& v) { return static_cast<std::int64_t>(v); }
  static void Remap(T&, const RemapTable&) {}
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Read(T& out, const nlohmann::json& v, ReferenceResolver*) {
    // Integers count as numbers here, so a scene may write 3 for 3.0.
    if (!v.is_number()) throw FieldError("expected a number, got " + v.dump());
    out = v.get<T>();
  }
  static nlohmann::json Write(const T& v) { return v; }
  static void Remap(T&, const RemapTable&) {}
};

template <>
struct FieldCodec<std::string> {
  static void Read(std::string& out, const nlohmann::json& v, ReferenceResolver*) {
    if (!v.is_string()) throw FieldError("expected a string, got " + v.dump());
    out = v.get<std::string>();
  }
  static nlohmann::json Write(const std::string& v) { return v; }
  static void Remap(std::string&, const RemapTable&) {}
};

template <>
struct FieldCodec<Vector2> {
  static void Read(Vector2& out, const nlohmann::json& v, ReferenceResolver*) {
    // The size test must come before v[0] and v[1], since indexing a const JSON array past its end
    // is undefined.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
      throw FieldError("expected [x, y], got " + v.dump());
    out = {v[0].get<float>(), v[1].get<float>()};
  }
  static nlohmann::json Write(const Vector2& v) { return {v.x, v.y}; }
  static void Remap(Vector2&, const RemapTable&) {}
};

template <>
struct FieldCodec<Color> {
  static void Read(Color& out, const nlohmann::json& v, ReferenceResolver*) {
    // A value that isn't a string and a string that doesn't parse both end as nullopt, so one
    // check below covers them.
    std::optional<Color> color = v.is_string() ? Color::Parse(v.get<std::string>()) : std::nullopt;
    if (!color) throw FieldError("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + v.dump());
    out = *color;
  }
  static nlohmann::json Write(const Color& v) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text = "#";
    // Alpha is written even when opaque, so the text has eight digits: 255, 0, 0, 255 gives
    // "#ff0000ff".
    for (std::uint8_t part : {v.r, v.g, v.b, v.a}) {
      // High four bits first: 200 gives 200 >> 4 = 12, "c", then 200 & 15 = 8, "8".
      text += kHex[part >> 4];
      text += kHex[part & 15];
    }
    return text;
  }
  static void Remap(Color&, const RemapTable&) {}
};

template <>
struct FieldCodec<Vector3> {
  static void Read(Vector3& out, const nlohmann::json& v, ReferenceResolver*) {
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
        !v[2].is_number())
      throw FieldError("expected [x, y, z], got " + v.dump());
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  }
  static nlohmann::json Write(const Vector3& v) { return {v.x, v.y, v.z}; }
  static void Remap(Vector3&, const RemapTable&) {}
};

template <class U>
struct FieldCodec<std::vector<U>> {
  static void Read(std::vector<U>& out, const nlohmann::json& v, ReferenceResolver* r) {
    if (!v.is_array()) throw FieldError("expected an array, got " + v.dump());
    // Elements go into a local vector that replaces out only once all have been read, so a fault
    // leaves the field as it was. U must be default constructible.
    std::vector<U> items(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
      try {
        FieldCodec<U>::Read(items[i], v[i], r);
      } catch (const FieldError& e) {
        // Nested arrays build up a path: [[1, 2], [3, "x"]] read as vectors of int reports "[1]:
        // [1]: expected an integer, got "x"". Exceptions other than FieldError pass through
        // without an index.
        throw FieldError("[" + std::to_string(i) + "]: " + e.what());
      }
    }
    out = std::move(items);
  }
  static nlohmann::json Write(const std::vector<U>& v) {
    nlohmann::json out = nlohmann::json::array();
    for (const U& item : v) out.push_back(FieldCodec<U>::Write(item));
    return out;
  }
  static void Remap(std::vector<U>& v, const RemapTable& table) {
    for (U& item : v) FieldCodec<U>::Remap(item, table);
  }
};

template <class U, std::size_t N>
struct FieldCodec<std::array<U, N>> {
  static void Read(std::array<U, N>& out, const nlohmann::json& v, ReferenceResolver* r) {
    if (!v.is_array() || v.size() != N)
      throw FieldError("expected an array of " + std::to_string(N) + ", got " + v.dump());
    // Reads in place, unlike the vector codec: when element i throws, the elements before it
    // already hold their new values, and the message carries no index.
    for (std::size_t i = 0; i < N; ++i) FieldCodec<U>::Read(out[i], v[i], r);
  }
  static nlohmann::json Write(const std::array<U, N>& v) {
    nlohmann::json out = nlohmann::json::array();
    for (const U& item : v) out.push_back(FieldCodec<U>::Write(item));
    return out;
  }
  static void Remap(std::array<U, N>& v, const RemapTable& table) {
    for (U& item : v) FieldCodec<U>::Remap(item, table);
  }
};

namespace detail {
// "@/A/B" or "@/A/B#Type" (also without the "@", for bindings): path and type name.
bool SplitReference(std::string_view text, std::string_view& path, std::string_view& type);
// Both Ref codecs call this with an empty type, and only after checking that the reference is not
// empty.
std::string ReferenceText(const GameObject* object, std::string_view type);
}  // namespace detail

template <>
struct FieldCodec<Ref<GameObject>> {
  static void Read(Ref<GameObject>& out, const nlohmann::json& v, ReferenceResolver* r) {
    if (v.is_null()) {
      out.Reset();
      return;
    }
    std::string_view path, type;
    // get_ref gives the string stored in v rather than a copy, so views into it stay valid for the
    // calls below; a temporary string would be gone after this condition.
    if (!v.is_string() || !detail::SplitReference(v.get_ref<const std::string&>(), path, type))
      throw FieldError("expected an object reference \"@/path\", got " + v.dump());
    // A type part in the text is ignored for an object reference. Without a resolver, every value
    // but null fails as a broken reference.
    GameObject* object = r ? r->ResolveObject(path) : nullptr;
    if (!object) throw FieldError("broken reference " + v.dump());
    out = Ref<GameObject>(object);
  }
  static nlohmann::json Write(const Ref<GameObject>& v) {
    // A Ref whose target has died reads as empty, so it is written as null too.
    if (!v) return nullptr;
    return detail::ReferenceText(v.Get(), {});
  }
  static void Remap(Ref<GameObject>& v, const RemapTable& table) {
    // The lookup uses the raw address, which may belong to a dead entity; testing v as well keeps
    // a stale address from matching an entry by chance.
    auto it = table.find(v.Unchecked());
    if (it != table.end() && v) v = Ref<GameObject>(static_cast<GameObject*>(it->second));
  }
};

// is_base_of needs T to be complete, so a forward declaration isn't enough where this codec is
// used.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static void Read(Ref<T>& out, const nlohmann::json& v, ReferenceResolver* r) {
    if (v.is_null()) {
      out.Reset();
      return;
    }
    std::string_view path, type;
    if (!v.is_string() || !detail::SplitReference(v.get_ref<const std::string&>(), path, type))
      throw FieldError("expected a component reference \"@/path#Type\", got " + v.dump());
    GameObject* object = r ? r->ResolveObject(path) : nullptr;
    if (!object) throw FieldError("broken reference " + v.dump());
    T* component = nullptr;
    if (type.empty()) {
      // With no type named, the field's own type T selects the component on the object.
      component = object->GetComponent<T>();
    } else {
      component = dynamic_cast<T*>(FindComponentByTypeName(*object, type));
    }
    if (!component) throw FieldError("broken reference " + v.dump() + ": no such component");
    out = Ref<T>(component);
  }
  static nlohmann::json Write(const Ref<T>& v) {
    if (!v) return nullptr;
    return detail::ReferenceText(&v->gameObject(), "");
  }
  static void Remap(Ref<T>& v, const RemapTable& table) {
    auto it = table.find(v.Unchecked());
    // The casts are unchecked: the table must map a component to a copy of the same type. They go
    // through Component because the table stores plain Entity pointers.
    if (it != table.end() && v) v = Ref<T>(static_cast<T*>(static_cast<Component*>(it->second)));
  }
};

template <>
struct FieldCodec<Prefab> {
  static void Read(Prefab& out, const nlohmann::json& v, ReferenceResolver* r) {
    if (v.is_null()) {
      out = {};
      return;
    }
    const std::string prefix = "prefab:";
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    if (!v.is_string() || v.get_ref<const std::string&>().rfind(prefix, 0) != 0)
      throw FieldError("expected \"prefab:Name\", got " + v.dump());
    // "prefab:Ball" loses its 7 leading characters and resolves "Ball". The temporary string lives
    // until the end of the statement, long enough for the string_view parameter.
    Prefab prefab = r ? r->ResolvePrefab(v.get<std::string>().substr(prefix.size())) : Prefab{};
    if (!prefab) throw FieldError("unknown prefab " + v.dump());
    out = std::move(prefab);
  }
  static nlohmann::json Write(const Prefab& v) {
    if (!v) return nullptr;
    return "prefab:" + v.name;
  }
  // A copy goes on naming the same template, so there is nothing to redirect.
  static void Remap(Prefab&, const RemapTable&) {}
};

}  // namespace ringside
