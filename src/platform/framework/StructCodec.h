#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

#include "platform/engine/FieldCodec.h"

namespace ringside {

// Scene records of the framework (fighter and stage records, the screen registry, alert
// records...) are plain structs that list their members once:
//
//   using IsFieldStruct = S;
//   template <class V> static void Members(V& v) { v("name", &S::name); ... }
//
// and are then read from a JSON object member by member. Members the object leaves out
// keep their current value, so a scenario `set` can change one slot of a record. A struct
// with a `bool present` member reads `null` as "not present". A struct with a
// `static constexpr const char* kErrorLabel` names itself in its errors by its "name"
// member (fighter "Kaito": ...).
namespace detail {

template <class S>
struct MemberReader {
  S& out;
  const nlohmann::json& object;
  ReferenceResolver* resolver;
  template <class F>
  void operator()(const char* name, F S::*member) {
    auto it = object.find(name);
    if (it == object.end()) return;
    try {
      FieldCodec<F>::Read(out.*member, *it, resolver);
    } catch (const FieldError& e) {
      throw FieldError(std::string(name) + ": " + e.what());
    }
  }
};

template <class S>
struct MemberCheck {
  const std::string& key;
  bool known = false;
  template <class F>
  void operator()(const char* name, F S::*) {
    if (key == name) known = true;
  }
};

template <class S>
struct MemberWriter {
  const S& in;
  nlohmann::json& object;
  template <class F>
  void operator()(const char* name, F S::*member) {
    object[name] = FieldCodec<F>::Write(in.*member);
  }
};

template <class S>
struct MemberRemapper {
  S& value;
  const RemapTable& table;
  template <class F>
  void operator()(const char*, F S::*member) {
    FieldCodec<F>::Remap(value.*member, table);
  }
};

}  // namespace detail

template <class S>
struct FieldCodec<S, std::enable_if_t<std::is_class_v<typename S::IsFieldStruct>>> {
  static void Read(S& out, const nlohmann::json& v, ReferenceResolver* r) {
    if constexpr (requires { S::kErrorLabel; }) {
      try {
        ReadMembers(out, v, r);
      } catch (const FieldError& e) {
        const auto name = v.is_object() ? v.find("name") : v.end();
        const std::string who = name != v.end() && name->is_string()
                                    ? " \"" + name->template get<std::string>() + "\""
                                    : std::string();
        throw FieldError(std::string(S::kErrorLabel) + who + ": " + e.what());
      }
    } else {
      ReadMembers(out, v, r);
    }
  }
  // A struct with `std::string Problem() const` is checked once read: a problem is an error.
  static void ReadMembers(S& out, const nlohmann::json& v, ReferenceResolver* r) {
    if (v.is_null()) {
      out = S{};
      return;
    }
    if (!v.is_object()) throw FieldError("expected an object, got " + v.dump());
    for (auto it = v.begin(); it != v.end(); ++it) {
      detail::MemberCheck<S> check{it.key()};
      S::Members(check);
      if (!check.known) throw FieldError("unknown member " + it.key());
    }
    detail::MemberReader<S> reader{out, v, r};
    S::Members(reader);
    if constexpr (requires { out.present; }) out.present = true;
    if constexpr (requires { out.Problem(); }) {
      if (std::string problem = out.Problem(); !problem.empty()) throw FieldError(problem);
    }
  }
  static nlohmann::json Write(const S& v) {
    if constexpr (requires { v.present; }) {
      if (!v.present) return nullptr;
    }
    nlohmann::json object = nlohmann::json::object();
    detail::MemberWriter<S> writer{v, object};
    S::Members(writer);
    return object;
  }
  static void Remap(S& v, const RemapTable& table) {
    detail::MemberRemapper<S> remapper{v, table};
    S::Members(remapper);
  }
};

}  // namespace ringside
