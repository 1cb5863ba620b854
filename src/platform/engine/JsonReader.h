#pragma once

#include <cstddef>
#include <istream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/JsonError.h"

namespace ringside {

// Every JSON document the game reads comes through here: scenes, settings, content values,
// feeds and records, the remote configuration and its cache, the maker's inputs. Nesting
// deeper than the limit is refused while parsing, before any of it is built, since a
// document nested tens of thousands deep runs the stack out in anything that walks it
// (copying, printing, comparing).
class JsonReader {
 public:
  // Arrays and objects inside one another, the outermost counting as 1.
  static constexpr std::size_t kMaxDepth = 100;

  // Throws JsonError: "SOURCE: not valid JSON: why" or "SOURCE: nested deeper than N levels".
  static nlohmann::json Parse(std::string_view text, std::string_view source,
                              std::size_t maxDepth = kMaxDepth);
  // The rest of a stream (an open file), the same way.
  static nlohmann::json Parse(std::istream& in, std::string_view source,
                              std::size_t maxDepth = kMaxDepth);
  // Nothing when the text is not JSON or is nested too deep (then `tooDeep` is set), for
  // callers that only count or mention a bad document.
  static std::optional<nlohmann::json> TryParse(std::string_view text, bool* tooDeep = nullptr,
                                                std::size_t maxDepth = kMaxDepth);
  // The whole file, parsed; a file that cannot be opened is "PATH: cannot open the file".
  static nlohmann::json ParseFile(const std::string& path, std::size_t maxDepth = kMaxDepth);
  // The message of a refused depth, for readers that check a document built in code.
  static std::string TooDeep(std::size_t maxDepth = kMaxDepth);

 private:
  // The reason when it is refused, else nothing.
  template <class Input>
  static std::optional<std::string> Build(Input&& input, nlohmann::json& result,
                                          std::size_t maxDepth, bool* tooDeep = nullptr);
  template <class Input>
  static nlohmann::json ParseInput(Input&& input, std::string_view source, std::size_t maxDepth);
};

}  // namespace ringside
