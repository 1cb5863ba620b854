/*
 * Turns dotted paths into values inside named JSON documents and replaces the references found in
 * strings with those values. Lookups, overrides and resolving all reach a document through Load,
 * which keeps a copy in a map after the first read and lays the settings' overrides on it. Find
 * then walks the path one segment at a time. Resolve rebuilds a value recursively, handing strings
 * with embedded references to ResolveText. Failures are thrown as std::runtime_error with the path
 * or reference in the text.
 */
#include "platform/engine/ContentValues.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/engine/JsonReader.h"
#include "platform/engine/PrototypeLibrary.h"
#include "platform/engine/Settings.h"

namespace ringside {

namespace {

// "${" fails this test because "{" is neither a letter nor "_", so a text opening with a template
// still goes to ResolveText.
bool IsWholeReference(const std::string& s) {
  return s.size() > 1 && s[0] == '$' &&
         (std::isalpha(static_cast<unsigned char>(s[1])) || s[1] == '_');
}

bool IsTemplate(const std::string& s) { return s.find("${") != std::string::npos; }

bool IsIndex(std::string_view segment) {
  // Nine digits at most, so std::stoul in Child cannot overflow: 999999999 fits even a 32-bit
  // unsigned long.
  if (segment.empty() || segment.size() > 9) return false;
  for (char c : segment)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// The node one segment below, or null.
const nlohmann::json* Child(const nlohmann::json& node, std::string_view segment) {
  if (node.is_object()) {
    auto it = node.find(std::string(segment));
    return it == node.end() ? nullptr : &*it;
  }
  if (node.is_array() && IsIndex(segment)) {
    const std::size_t i = std::stoul(std::string(segment));
    return i < node.size() ? &node[i] : nullptr;
  }
  return nullptr;
}

// Two values of the same kind: an override must not change what a field can read.
bool SameKind(const nlohmann::json& a, const nlohmann::json& b) {
  // Covers signed and unsigned alike, whose type() differs, so -1 may replace 5. The rule is
  // one-sided: 3 may replace 2.5, but 2.5 may not replace 3.
  if (a.is_number_integer()) return b.is_number_integer();
  if (a.is_number()) return b.is_number();
  return a.type() == b.type();
}

std::string TextOf(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer() || value.is_boolean()) return value.dump();
  if (value.is_number()) {
    const double d = value.get<double>();
    // A whole number stored as floating point is shown without its fraction: 3.0 gives "3", while
    // 2.5 is dumped as it is.
    if (d == static_cast<double>(static_cast<long long>(d)))
      return std::to_string(static_cast<long long>(d));
    return value.dump();
  }
  // Only the end of a sentence: ResolveText catches it and puts the reference in front.
  throw std::runtime_error("is not a number or a text");
}

// Replaces the value at `path` below `root`, which must exist and keep its kind.
void SetAt(nlohmann::json& root, std::string_view name, std::string_view path,
           const nlohmann::json& value) {
  const std::string full = std::string(name) + "." + std::string(path);
  nlohmann::json* node = &root;
  // For "videoTiers.coins.2" the node moves to videoTiers, then coins, then element 2. A missing
  // segment makes it null and ends the walk, so nothing is ever created here.
  while (node) {
    const std::size_t dot = path.find('.');
    node = const_cast<nlohmann::json*>(Child(*node, path.substr(0, dot)));
    if (dot == std::string_view::npos) break;
    path.remove_prefix(dot + 1);
  }
  if (!node) throw std::runtime_error(full + " is not a value that can be set");
  if (!SameKind(*node, value))
    throw std::runtime_error(full + " holds " + node->dump() + ", not " + value.dump());
  *node = value;
}

}  // namespace

// Load looks in the map first, so a document added here is used without reading a file or applying
// the settings. Adding under a name in use invalidates pointers to values inside the old document.
void ContentValues::Add(const std::string& name, nlohmann::json document) {
  documents_[name] = std::move(document);
}

std::shared_ptr<const nlohmann::json> ContentValues::ReadFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  auto doc = std::make_shared<nlohmann::json>(JsonReader::Parse(in, file));
  if (!doc->is_object()) throw std::runtime_error(file + " is not a JSON object");
  return doc;
}

const nlohmann::json& ContentValues::Document(const std::string& name) const {
  const nlohmann::json* doc = Load(name);
  if (!doc) throw std::runtime_error("no content values named " + name);
  return *doc;
}

const nlohmann::json* ContentValues::Load(std::string_view name) const {
  if (auto it = documents_.find(name); it != documents_.end()) return &it->second;
  if (contentDir_.empty() || name.empty()) return nullptr;
  // Letters, digits and "_", in folders of the content by "/" ("fighters/kaito"): no dots,
  // so no name leaves the content folder.
  if (name.front() == '/' || name.back() == '/' || name.find("//") != std::string_view::npos)
    return nullptr;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '/') return nullptr;
  const std::string file =
      (std::filesystem::path(contentDir_) / (std::string(name) + ".json")).string();
  const auto read = read_ ? read_->Values(file) : ReadFile(file);
  if (!read) return nullptr;
  // A copy: the settings' overrides are this engine's.
  auto& stored = documents_[std::string(name)] = *read;
  if (const nlohmann::json* overrides = settings_ ? settings_->Find(name) : nullptr) {
    if (!overrides->is_object())
      throw std::runtime_error("settings: \"" + std::string(name) + "\" must map paths of " + file +
                               " to values");
    // Keys come in sorted order, so an override of "videoTiers" is applied before one of
    // "videoTiers.coins.2" and does not wipe it out.
    for (auto it = overrides->begin(); it != overrides->end(); ++it) {
      try {
        SetAt(stored, name, it.key(), *it);
      } catch (const std::runtime_error& e) {
        // The overrides edit the stored copy in place. Without this, the next use would find a
        // partly overridden document in the map and take it as loaded.
        documents_.erase(std::string(name));
        throw std::runtime_error("settings: " + std::string(e.what()));
      }
    }
  }
  return &stored;
}

const nlohmann::json* ContentValues::Find(std::string_view path) const {
  // Without a dot the whole path is the document name, the loop is skipped and the document itself
  // is returned.
  std::size_t dot = path.find('.');
  const nlohmann::json* node = Load(path.substr(0, dot));
  if (!node) return nullptr;
  while (dot != std::string_view::npos && node) {
    path.remove_prefix(dot + 1);
    dot = path.find('.');
    node = Child(*node, path.substr(0, dot));
  }
  return node;
}

const nlohmann::json& ContentValues::Lookup(std::string_view path) const {
  const nlohmann::json* found = Find(path);
  if (!found) {
    const std::string name(path.substr(0, path.find('.')));
    // Asked again only to tell an unknown document from a missing path in a known one.
    if (!Load(name))
      throw std::runtime_error("\"$" + std::string(path) + "\": no values named " + name);
    throw std::runtime_error("\"$" + std::string(path) + "\" is not in the " + name + " values");
  }
  return *found;
}

void ContentValues::Override(std::string_view path, const nlohmann::json& value) {
  const std::size_t dot = path.find('.');
  const nlohmann::json* doc = Load(path.substr(0, dot));
  // A bare document name is refused: only values inside a document can be replaced.
  if (!doc || dot == std::string_view::npos)
    throw std::runtime_error(std::string(path) + " is not a value that can be set");
  SetAt(*const_cast<nlohmann::json*>(doc), path.substr(0, dot), path.substr(dot + 1), value);
}

bool ContentValues::HasReferences(const nlohmann::json& value) {
  if (value.is_string()) {
    const auto& s = value.get_ref<const std::string&>();
    return IsWholeReference(s) || IsTemplate(s);
  }
  if (value.is_array() || value.is_object()) {
    for (const auto& item : value)
      if (HasReferences(item)) return true;
  }
  return false;
}

nlohmann::json ContentValues::Resolve(const nlohmann::json& value) const {
  if (value.is_string()) {
    const auto& s = value.get_ref<const std::string&>();
    // Tested before the template case, and returned with its JSON type, so a number stays a
    // number. The value found is not resolved again.
    if (IsWholeReference(s)) return Lookup(std::string_view(s).substr(1));
    if (IsTemplate(s)) return ResolveText(s);
    return value;
  }
  if (value.is_array()) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& item : value) out.push_back(Resolve(item));
    return out;
  }
  if (value.is_object()) {
    nlohmann::json out = nlohmann::json::object();
    // Only member values are resolved; keys are copied as they stand, and HasReferences ignores
    // them too.
    for (auto it = value.begin(); it != value.end(); ++it) out[it.key()] = Resolve(*it);
    return out;
  }
  return value;
}

// With coins at 3, "Win ${economy.coins|coin|coins}!" becomes "Win 3 coins!": the text before, the
// value, the chosen word, then the rest.
std::string ContentValues::ResolveText(const std::string& text) const {
  std::string out;
  std::size_t at = 0;
  while (true) {
    const std::size_t open = text.find("${", at);
    if (open == std::string::npos) break;
    const std::size_t close = text.find('}', open);
    if (close == std::string::npos)
      throw std::runtime_error("\"" + text + "\": a \"${\" without its \"}\"");
    out.append(text, at, open - at);
    const std::string inner = text.substr(open + 2, close - open - 2);
    // "path|one|other": the number and the word for it.
    const std::size_t bar = inner.find('|');
    const std::string path = inner.substr(0, bar);
    const nlohmann::json& value = Lookup(path);
    std::string shown;
    try {
      shown = TextOf(value);
    } catch (const std::runtime_error& e) {
      throw std::runtime_error("\"${" + inner + "}\" " + e.what());
    }
    out += shown;
    if (bar != std::string::npos) {
      const std::string words = inner.substr(bar + 1);
      const std::size_t second = words.find('|');
      if (second == std::string::npos || !value.is_number())
        throw std::runtime_error("\"${" + inner +
                                 "}\": expected a number and two words, path|one|other");
      out += ' ';
      // Only exactly 1 takes the first word; 0, 1.5 and -1 take the second.
      out += value.get<double>() == 1 ? words.substr(0, second) : words.substr(second + 1);
    }
    // Scanning goes on in the original text after the brace, so a "${" inside an inserted value
    // stays as plain text.
    at = close + 1;
  }
  out.append(text, at, std::string::npos);
  return out;
}

}  // namespace ringside
