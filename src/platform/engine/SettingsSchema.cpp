/*
 * Checks a parsed settings document against the declared keys and repairs it in place. Apply first
 * walks the document: a member whose dotted path is a declared key goes to Check, one that leads
 * to declared keys is descended into, and anything else earns a warning. A wrong kind gives way to
 * the fallback, while an unusable required value or a number out of range throws. Absent required
 * keys are looked for after the walk, which sees only what is present.
 */
#include "platform/engine/SettingsSchema.h"

#include <cmath>
#include <stdexcept>

namespace ringside {

namespace {

using Kind = SettingsSchema::Kind;

std::string KindName(Kind kind) {
  switch (kind) {
    case Kind::Boolean:
      return "true or false";
    case Kind::Integer:
      return "a whole number";
    case Kind::Number:
      return "a number";
    case Kind::Text:
      return "a text";
    case Kind::TextList:
      return "a list of texts";
    case Kind::TextMap:
      return "an object of texts";
    case Kind::Object:
      return "an object";
    case Kind::Any:
      return "a value";
  }
  return "a value";
}

// "a non-empty list of texts"
std::string NonEmpty(Kind kind) {
  std::string name = KindName(kind);
  // The cut at the first space removes "a" as well as "an", so "an object of texts" gives "a
  // non-empty object of texts".
  return "a non-empty " + name.substr(name.find(' ') + 1);
}

// Iterating a JSON object visits its member values, so this serves lists and maps alike. An empty
// container passes.
bool AllTexts(const nlohmann::json& value) {
  for (const auto& item : value)
    if (!item.is_string()) return false;
  return true;
}

bool IsKind(Kind kind, const nlohmann::json& value) {
  switch (kind) {
    case Kind::Boolean:
      return value.is_boolean();
    case Kind::Integer:
      if (value.is_number_integer()) return true;
      // A float such as 5.0 counts as whole and 5.5 does not. Infinity equals its own floor, so
      // isfinite has to rule it out.
      return value.is_number_float() && std::isfinite(value.get<double>()) &&
             std::floor(value.get<double>()) == value.get<double>();
    case Kind::Number:
      return value.is_number();
    case Kind::Text:
      return value.is_string();
    case Kind::TextList:
      return value.is_array() && AllTexts(value);
    case Kind::TextMap:
      return value.is_object() && AllTexts(value);
    case Kind::Object:
      return value.is_object();
    case Kind::Any:
      return true;
  }
  return false;
}

// A value as the file spells it, cut short: a line names it, it does not repeat it.
std::string Shown(const nlohmann::json& value) {
  // The replace handler keeps dump from throwing on invalid UTF-8, which would hide the message
  // being built.
  std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  constexpr std::size_t kLongest = 40;
  if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
  return text;
}

std::string Number(double value) {
  nlohmann::json number = value;
  // Whole values become integers so that 1000 is printed as 1000 and not 1000.0. The bound keeps
  // the cast well within long long.
  if (std::floor(value) == value && std::fabs(value) < 1e15) number = static_cast<long long>(value);
  return number.dump();
}

// The value at a dotted path, or null.
const nlohmann::json* At(const nlohmann::json& document, std::string_view path) {
  const nlohmann::json* node = &document;
  while (true) {
    const std::size_t dot = path.find('.');
    if (!node->is_object()) return nullptr;
    // Without a further dot, substr takes the whole rest, which is the last name of the path.
    auto it = node->find(std::string(path.substr(0, dot)));
    if (it == node->end()) return nullptr;
    node = &*it;
    if (dot == std::string_view::npos) return node;
    path.remove_prefix(dot + 1);
  }
}

}  // namespace

std::string SettingsSchema::Key::Range() const {
  if (min && max) return "from " + Number(*min) + " to " + Number(*max);
  if (min) return Number(*min) + " or more";
  if (max) return Number(*max) + " or less";
  return {};
}

SettingsSchema& SettingsSchema::Add(Key key) {
  keys_.push_back(std::move(key));
  return *this;
}

// A linear search in which the first of two equal paths wins. The pointer leads into keys_, so a
// later Add may invalidate it.
const SettingsSchema::Key* SettingsSchema::Find(std::string_view path) const {
  for (const Key& key : keys_)
    if (key.path == path) return &key;
  return nullptr;
}

bool SettingsSchema::IsSection(const std::string& path) const {
  // The trailing dot limits the match to whole names: "aud" is no section of "audio.volume", but
  // "audio" is.
  const std::string prefix = path + ".";
  for (const Key& key : keys_)
    if (key.path.compare(0, prefix.size(), prefix) == 0) return true;
  return false;
}

std::vector<std::string> SettingsSchema::Apply(nlohmann::json& document,
                                               const std::string& label) const {
  std::vector<std::string> warnings;
  Walk(document, "", label, warnings);
  // Since the walk may have erased a section that was not an object, the required keys below it
  // are reported as missing here.
  for (const Key& key : keys_)
    if (key.required && !At(document, key.path))
      throw std::runtime_error("settings file " + label + ": \"" + key.path +
                               "\" is missing; it must be " + NonEmpty(key.kind));
  return warnings;
}

void SettingsSchema::Walk(nlohmann::json& object, const std::string& prefix,
                          const std::string& label, std::vector<std::string>& warnings) const {
  // The header does not advance the iterator: erase returns the next one, and the other branches
  // step on themselves.
  for (auto it = object.begin(); it != object.end();) {
    const std::string path = prefix.empty() ? it.key() : prefix + "." + it.key();
    // Declared keys are tried before sections, so the members of a key of kind Object are not
    // walked or warned about.
    if (const Key* key = Find(path)) {
      Check(*key, *it, label, warnings);
      ++it;
    } else if (IsSection(path)) {
      if (it->is_object()) {
        Walk(*it, path, label, warnings);
        ++it;
      } else {
        warnings.push_back("settings file " + label + ": \"" + path + "\" must be an object, not " +
                           Shown(*it) + "; the defaults of its keys are used");
        it = object.erase(it);
      }
    } else {
      warnings.push_back("settings file " + label + ": unknown key \"" + path + "\" is ignored");
      ++it;
    }
  }
}

void SettingsSchema::Check(const Key& key, nlohmann::json& value, const std::string& label,
                           std::vector<std::string>& warnings) const {
  const std::string where = "settings file " + label + ": \"" + key.path + "\"";
  // The type tests matter because empty() is also true for null. A null therefore passes a
  // required key of kind Any.
  const bool empty = (value.is_array() || value.is_object() || value.is_string()) && value.empty();
  if (!IsKind(key.kind, value) || (key.required && empty)) {
    if (key.required)
      throw std::runtime_error(where + " must be " + NonEmpty(key.kind) + ", not " + Shown(value));
    warnings.push_back(where + " must be " + KindName(key.kind) + ", not " + Shown(value) +
                       "; the default " + Shown(key.fallback) + " is used");
    value = key.fallback;
    return;
  }
  // The kind is not asked again, so a number under kind Any is held to its bounds too. Both bounds
  // are inclusive: with 1 to 1000, 1000 passes and 1001 throws, even for an optional key.
  if (!value.is_number()) return;
  const double number = value.get<double>();
  if ((key.min && number < *key.min) || (key.max && number > *key.max))
    throw std::runtime_error(where + " is " + Shown(value) + ", outside its range " + key.Range());
}

}  // namespace ringside
