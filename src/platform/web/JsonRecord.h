#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/JsonReader.h"
#include "platform/engine/Log.h"
#include "platform/web/WebAddress.h"

namespace ringside {

// The members a record reads from JSON, by exact, case-sensitive name. A record type
// lists them in `static void Members(JsonMembers<R>& m)`.
template <class R>
class JsonMembers {
 public:
  template <class F>
  JsonMembers& Member(std::string name, F R::*field) {
    members_.push_back(
        {std::move(name),
         [field](R& record, const nlohmann::json& value) { return Read(record.*field, value); },
         [field](R& record) { record.*field = F{}; }, TypeName<F>()});
    return *this;
  }

  struct Entry {
    std::string name;
    std::function<bool(R&, const nlohmann::json&)> read;  // false: wrong type
    std::function<void(R&)> clear;
    const char* typeName;
  };
  const std::vector<Entry>& entries() const { return members_; }

 private:
  template <class F>
  static bool Read(F& out, const nlohmann::json& value) {
    if constexpr (std::is_same_v<F, std::string>) {
      if (!value.is_string()) return false;
      out = value.get<std::string>();
    } else if constexpr (std::is_same_v<F, bool>) {
      if (!value.is_boolean()) return false;
      out = value.get<bool>();
    } else if constexpr (std::is_integral_v<F>) {
      if (!value.is_number_integer()) return false;
      out = value.get<F>();
    } else if constexpr (std::is_floating_point_v<F>) {
      if (!value.is_number()) return false;
      out = value.get<F>();
    } else {
      static_assert(std::is_same_v<F, std::vector<std::string>>, "unsupported member type");
      if (!value.is_array()) return false;
      F items;
      for (const auto& item : value) {
        if (!item.is_string()) return false;
        items.push_back(item.get<std::string>());
      }
      out = std::move(items);
    }
    return true;
  }
  template <class F>
  static const char* TypeName() {
    if constexpr (std::is_same_v<F, std::string>)
      return "a string";
    else if constexpr (std::is_same_v<F, bool>)
      return "a boolean";
    else if constexpr (std::is_integral_v<F>)
      return "an integer";
    else if constexpr (std::is_floating_point_v<F>)
      return "a number";
    else
      return "an array of strings";
  }

  std::vector<Entry> members_;
};

// Reads a record from a JSON body. Members the record does not name are ignored;
// a missing member keeps its value; a member of the wrong type is left empty with one
// warning line. A body that is not a JSON object (a captive portal's login page, an
// error page served with 200), or one nested too deep (named by the address it came from,
// masked), is no record: nothing, with one warning line. Never throws.
template <class R>
std::optional<R> ReadJsonRecord(std::string_view body, Log& log, std::string_view recordName,
                                std::string_view address = {}) {
  bool tooDeep = false;
  std::optional<nlohmann::json> parsed = JsonReader::TryParse(body, &tooDeep);
  if (!parsed || !parsed->is_object()) {
    log.Warning(std::string(recordName) + ": the body " +
                (tooDeep ? (address.empty() ? "" : "of " + MaskedAddress(address) + " ") + "is " +
                               JsonReader::TooDeep()
                         : std::string("is not a JSON object")));
    return std::nullopt;
  }
  const nlohmann::json& document = *parsed;
  R record{};
  JsonMembers<R> members;
  R::Members(members);
  for (const auto& member : members.entries()) {
    auto it = document.find(member.name);
    if (it == document.end()) continue;
    if (!member.read(record, *it)) {
      member.clear(record);
      log.Warning(std::string(recordName) + ": member \"" + member.name + "\" is not " +
                  member.typeName + ", left empty");
    }
  }
  return record;
}

}  // namespace ringside
