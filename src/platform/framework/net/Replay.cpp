/*
 * Turns a recorded battle into JSON text and back, and moves that text to and from disk. Saving
 * passes the text to AtomicFile and returns its error; loading checks the file's kind and size,
 * reads it whole, parses it, and throws with the path in front of what went wrong. The writer and
 * the parser must change together, since the parser insists on nearly every field the writer puts
 * out.
 */
#include "platform/framework/net/Replay.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "platform/engine/AtomicFile.h"

namespace ringside {

namespace {

constexpr std::uintmax_t kMaxBytes = 64u << 20;
constexpr std::uint64_t kMaxSteps = 100'000'000;

std::uint64_t ParseHex(const nlohmann::json& v, const char* what) {
  if (!v.is_string()) throw std::runtime_error(std::string(what) + " must be hexadecimal text");
  const std::string text = v.get<std::string>();
  std::size_t used = 0;
  std::uint64_t value = 0;
  try {
    value = std::stoull(text, &used, 16);
  } catch (const std::exception&) {
    used = 0;
  }
  // stoull stops at the first character that is no hexadecimal digit, so the whole text must have
  // been used: "12xz" uses 2 of 4 and is refused. A value beyond 64 bits throws above, leaving
  // `used` at 0, and ends in the same error.
  if (text.empty() || used != text.size())
    throw std::runtime_error(std::string(what) + " must be hexadecimal text, got " + text);
  return value;
}

}  // namespace

std::string Replay::ToJson() const {
  nlohmann::json j;
  j["format"] = "ringside-replay";
  j["version"] = kVersion;
  j["mode"] = mode;
  j["protocol"] = protocol;
  j["content"] = fmt::format("{:016x}", contentHash);
  j["seed"] = seed;
  j["stage"] = stage;
  j["fighters"] = {fighter1, fighter2};
  j["computer"] = {computer1, computer2};
  j["difficulty"] = difficulty;
  j["steps"] = inputs.size();
  j["result"] = {
      {"winner", winner}, {"checksum", fmt::format("{:016x}", checksum)}, {"line", result}};
  // The header readable, the inputs as runs of equal steps, [count, player 1, player 2],
  // a dozen to a line.
  std::string text = j.dump(1);
  // The last brace closes the whole object. With it and the blanks before it gone, the inputs can
  // be appended as one more member, and the brace is put back at the end.
  text.erase(text.rfind('}'));
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  text += ",\n \"inputs\": [";
  int inLine = 0;
  for (std::size_t i = 0; i < inputs.size();) {
    std::size_t n = 1;
    while (i + n < inputs.size() && inputs[i + n] == inputs[i]) ++n;
    // `inLine` counts runs, not steps: from 0, runs 12, 24 and so on open a new line.
    text += i == 0 ? "\n  " : inLine % 12 == 0 ? ",\n  " : ",";
    // Three equal steps of 0x00010002 become [3,1,2].
    text += fmt::format("[{},{},{}]", n, inputs[i] >> 16, inputs[i] & 0xffff);
    ++inLine;
    i += n;
  }
  text += "\n ]\n}\n";
  return text;
}

Replay Replay::FromJson(const std::string& text) {
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) throw std::runtime_error("not a JSON object");
  if (j.value("format", std::string()) != "ringside-replay")
    throw std::runtime_error("not a replay (its \"format\" is not \"ringside-replay\")");
  // Using [] on a const object with a missing key is undefined, so `contains` has to come first.
  if (!j.contains("version") || !j["version"].is_number_integer() ||
      j["version"].get<int>() != kVersion)
    throw std::runtime_error("a replay of another version (this game reads version " +
                             std::to_string(kVersion) + ")");
  Replay r;
  try {
    r.mode = j.at("mode").get<std::string>();
    r.protocol = j.at("protocol").get<std::uint16_t>();
    // The runtime_error ParseHex throws is no JSON exception, so it passes the catch below with
    // its own wording.
    r.contentHash = ParseHex(j.at("content"), "content");
    r.seed = j.at("seed").get<std::uint32_t>();
    r.stage = j.at("stage").get<std::string>();
    const auto& fighters = j.at("fighters");
    const auto& computer = j.at("computer");
    if (!fighters.is_array() || fighters.size() != 2 || !computer.is_array() ||
        computer.size() != 2)
      throw std::runtime_error("\"fighters\" and \"computer\" must list both players");
    r.fighter1 = fighters[0].get<std::string>();
    r.fighter2 = fighters[1].get<std::string>();
    r.computer1 = computer[0].get<bool>();
    r.computer2 = computer[1].get<bool>();
    r.difficulty = j.at("difficulty").get<int>();
    const std::uint64_t steps = j.at("steps").get<std::uint64_t>();
    // Checked before the reserve, which at this limit already asks for 400 MB at 4 bytes a step.
    if (steps > kMaxSteps) throw std::runtime_error("more steps than any battle has");
    r.inputs.reserve(static_cast<std::size_t>(steps));
    for (const auto& run : j.at("inputs")) {
      if (!run.is_array() || run.size() != 3)
        throw std::runtime_error("an input run is not [n, p1, p2]");
      const std::uint64_t n = run[0].get<std::uint64_t>();
      const auto p1 = run[1].get<std::uint16_t>();
      const auto p2 = run[2].get<std::uint16_t>();
      // The subtraction cannot wrap, because each earlier run was held to what was left. With 10
      // steps declared and 8 read, a run of 2 fits and a run of 3 is refused before anything is
      // inserted.
      if (n == 0 || n > steps - r.inputs.size())
        throw std::runtime_error("the input runs do not add up to \"steps\"");
      r.inputs.insert(r.inputs.end(), static_cast<std::size_t>(n), std::uint32_t(p1) << 16 | p2);
    }
    if (r.inputs.size() != steps)
      throw std::runtime_error("the input runs do not add up to \"steps\"");
    const auto& result = j.at("result");
    r.winner = result.at("winner").get<int>();
    r.checksum = ParseHex(result.at("checksum"), "the result's checksum");
    // The line may be missing and is then empty; the winner and the checksum may not.
    r.result = result.value("line", std::string());
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(std::string("a field is missing or of the wrong type (") + e.what() +
                             ")");
  }
  return r;
}

Replay Replay::Load(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec))
    throw std::runtime_error(path + ": no such replay file");
  // When the size cannot be found, file_size returns the largest value, so that file is refused
  // here too.
  if (std::filesystem::file_size(path, ec) > kMaxBytes)
    throw std::runtime_error(path + ": larger than any replay (64 MiB)");
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) throw std::runtime_error(path + ": cannot be read");
  try {
    return FromJson(text.str());
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
}

std::string Replay::Save(const std::string& path) const {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  return AtomicFile::Write(path, ToJson());
}

}  // namespace ringside
