#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ringside {

// What a settings document may hold: every key the code reads, with the kind of value it
// reads it as, the default it uses and, for numbers, the range it must lie in. Checking a
// document against it turns the silent cases into words: an unknown key (a typo) or a
// value of the wrong kind is one warning naming it (the wrong value gives way to the
// default), a number out of its range or an unusable required value is an error.
class SettingsSchema {
 public:
  enum class Kind {
    Boolean,
    Integer,  // a whole number
    Number,
    Text,
    TextList,  // an array of texts
    TextMap,   // an object of texts
    Object,    // any object; its members are its reader's business
    Any,       // any value
  };
  struct Key {
    std::string path;  // dotted, as Settings::Get takes it
    Kind kind;
    nlohmann::json fallback;  // what the code uses without a usable value
    std::optional<double> min = std::nullopt;
    std::optional<double> max = std::nullopt;
    // Missing, of the wrong kind or empty, the key is an error instead of a warning.
    bool required = false;
    // The range in words, for the documentation and the error ("from 1 to 1000").
    std::string Range() const;
  };

  SettingsSchema& Add(Key key);
  const std::vector<Key>& Keys() const { return keys_; }
  const Key* Find(std::string_view path) const;

  // Checks `document` (the file `label`): returns the warnings and throws
  // std::runtime_error naming the file and the key at the first error.
  std::vector<std::string> Apply(nlohmann::json& document, const std::string& label) const;

 private:
  void Walk(nlohmann::json& object, const std::string& prefix, const std::string& label,
            std::vector<std::string>& warnings) const;
  bool IsSection(const std::string& path) const;
  void Check(const Key& key, nlohmann::json& value, const std::string& label,
             std::vector<std::string>& warnings) const;

  std::vector<Key> keys_;
};

}  // namespace ringside
