/*
 * Turns text, streams and files into JSON documents, counting the nesting as the parser reports
 * each token. The parsing calls all end in Build, which feeds nlohmann's SAX parser into the
 * builder below and returns a reason when it refuses the input. ParseInput throws that reason as a
 * JsonError with the source in front, while TryParse drops it and passes on only the depth flag.
 */
#include "platform/engine/JsonReader.h"

#include <fstream>
#include <optional>
#include <utility>

namespace ringside {

namespace {

using Json = nlohmann::json;

// nlohmann's own tree builder, behind a count of the open arrays and objects that stops
// the parse at the first one beyond the limit.
class DepthLimitedBuilder {
 public:
  DepthLimitedBuilder(Json& result, std::size_t maxDepth)
      : builder_(result, false), maxDepth_(maxDepth) {}

  bool null() { return builder_.null(); }
  bool boolean(bool value) { return builder_.boolean(value); }
  bool number_integer(Json::number_integer_t value) { return builder_.number_integer(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return builder_.number_unsigned(value); }
  bool number_float(Json::number_float_t value, const Json::string_t& text) {
    return builder_.number_float(value, text);
  }
  bool string(Json::string_t& value) { return builder_.string(value); }
  bool binary(Json::binary_t& value) { return builder_.binary(value); }
  // Open runs first, so an object or array beyond the limit never reaches the tree builder.
  bool start_object(std::size_t size) { return Open() && builder_.start_object(size); }
  bool key(Json::string_t& name) { return builder_.key(name); }
  // Closing gives the level back, so siblings do not add up: "[[],[]]" reaches depth 2, not 3.
  bool end_object() {
    --depth_;
    return builder_.end_object();
  }
  bool start_array(std::size_t size) { return Open() && builder_.start_array(size); }
  bool end_array() {
    --depth_;
    return builder_.end_array();
  }
  // Kept instead of thrown: returning false ends the parse, and Build then reads the text.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    error_ = e.what();
    return false;
  }

  bool tooDeep() const { return tooDeep_; }
  const std::optional<std::string>& error() const { return error_; }

 private:
  // With a limit of 2, the third bracket of "[[[" raises the depth to 3, sets the flag and stops
  // the parse. The flag is how Build tells this refusal from a syntax error.
  bool Open() {
    if (++depth_ <= maxDepth_) return true;
    tooDeep_ = true;
    return false;
  }

  nlohmann::detail::json_sax_dom_parser<Json> builder_;
  std::size_t maxDepth_;
  std::size_t depth_ = 0;
  bool tooDeep_ = false;
  std::optional<std::string> error_;
};

}  // namespace

std::string JsonReader::TooDeep(std::size_t maxDepth) {
  return "nested deeper than " + std::to_string(maxDepth) + " levels";
}

template <class Input>
std::optional<std::string> JsonReader::Build(Input&& input, Json& result, std::size_t maxDepth,
                                             bool* tooDeep) {
  DepthLimitedBuilder builder(result, maxDepth);
  // The parser is strict by default, so text left over after a complete document is refused too.
  if (Json::sax_parse(std::forward<Input>(input), &builder)) return std::nullopt;
  // Drops the part of the tree that was built before the parse stopped.
  result = nullptr;
  // Written only on a refusal; after a success the caller's flag keeps the value it had.
  if (tooDeep) *tooDeep = builder.tooDeep();
  if (builder.tooDeep()) return TooDeep(maxDepth);
  return "not valid JSON: " + builder.error().value_or("unreadable");
}

template <class Input>
Json JsonReader::ParseInput(Input&& input, std::string_view source, std::size_t maxDepth) {
  Json result;
  if (std::optional<std::string> refused = Build(std::forward<Input>(input), result, maxDepth))
    throw JsonError(std::string(source) + ": " + *refused);
  return result;
}

std::optional<Json> JsonReader::TryParse(std::string_view text, bool* tooDeep,
                                         std::size_t maxDepth) {
  Json result;
  // Build returns a reason on failure, so a true result here means there is no document.
  if (Build(text, result, maxDepth, tooDeep)) return std::nullopt;
  return result;
}

Json JsonReader::Parse(std::string_view text, std::string_view source, std::size_t maxDepth) {
  return ParseInput(text, source, maxDepth);
}

Json JsonReader::Parse(std::istream& in, std::string_view source, std::size_t maxDepth) {
  return ParseInput(in, source, maxDepth);
}

Json JsonReader::ParseFile(const std::string& path, std::size_t maxDepth) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw JsonError(path + ": cannot open the file");
  return Parse(in, path, maxDepth);
}

}  // namespace ringside
