/*
 * Reads a script, checks its lines and runs them in order against one ScenarioContext. Parse and
 * ParseText both feed ParseStream, which strips comments, splits words, finds the command and
 * calls its check, so a malformed line is refused before any command runs. Run stops at the first
 * failure and returns 0 for a pass, 1 for a failed command and 2 when the script cannot be parsed
 * or prepared.
 */
#include "scenario/ScenarioRunner.h"

#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>

#include "platform/engine/Engine.h"
#include "scenario/ScenarioCommands.h"
#include "scenario/ScenarioContext.h"

namespace ringside {

namespace {

// Bounds on what a script may be, so a runaway file is refused instead of read whole.
constexpr std::uintmax_t kMaxScriptBytes = 16 * 1024 * 1024;
// The error text in ParseStream spells this limit out as 65536 bytes, so the two change together.
constexpr std::size_t kMaxLineBytes = 64 * 1024;
// How much of a line an error repeats.
constexpr std::size_t kShownLineBytes = 200;

std::string Shown(const std::string& text) {
  if (text.size() <= kShownLineBytes) return text;
  return text.substr(0, kShownLineBytes) + "... (" + std::to_string(text.size()) + " bytes)";
}

// The next line without its end; false at the end of the input. Reads no further into a
// line than the limit allows.
bool ReadLine(std::istream& in, std::string& line, bool& tooLong) {
  line.clear();
  tooLong = false;
  if (!in.good()) return false;
  // Lets a last line without a line end count, while a final line end adds no empty line: "a\nb"
  // gives two lines and "a\n" gives one.
  bool any = false;
  for (int ch; (ch = in.get()) != std::char_traits<char>::eof();) {
    any = true;
    if (ch == '\n') return true;
    // Tested after the line end and before the append, so a line of exactly the limit passes and
    // one more byte sets tooLong. The rest of that line stays unread, so the caller has to stop
    // there.
    if (line.size() == kMaxLineBytes) {
      tooLong = true;
      return true;
    }
    line += static_cast<char>(ch);
  }
  return any;
}

// Also removes \r, since Parse opens the file in binary mode and Windows line ends leave one
// behind.
std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  std::size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// A '#' outside quotes starts a comment.
std::string StripComment(const std::string& s) {
  bool quoted = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Skips the escaped character, so \" does not end the quotes: in `"a \" # b" # note` only the
    // second # starts the comment.
    if (s[i] == '\\' && quoted) {
      ++i;
      continue;
    }
    if (s[i] == '"') quoted = !quoted;
    if (s[i] == '#' && !quoted) return s.substr(0, i);
  }
  return s;
}
}  // namespace

std::vector<ScenarioLine> ScenarioRunner::Parse(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    // The error_code overloads report trouble without throwing, so a directory or a missing path
    // ends in a ScenarioFailure that Run can catch.
    const bool exists = std::filesystem::exists(path, ec);
    throw ScenarioFailure(path + (exists ? ": not a script file" : ": no such script"));
  }
  if (std::filesystem::file_size(path, ec) > kMaxScriptBytes)
    throw ScenarioFailure(path + ": the script is larger than 16 MiB");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ScenarioFailure(path + ": cannot open the script");
  return ParseStream(in, path);
}

std::vector<ScenarioLine> ScenarioRunner::ParseText(const std::string& text,
                                                    const std::string& label) {
  std::istringstream in(text);
  return ParseStream(in, label);
}

std::vector<ScenarioLine> ScenarioRunner::ParseStream(std::istream& in, const std::string& label) {
  std::vector<ScenarioLine> lines;
  std::string raw;
  int number = 0;
  bool tooLong = false;
  while (ReadLine(in, raw, tooLong)) {
    ++number;
    if (tooLong)
      throw ScenarioFailure(label + ":" + std::to_string(number) +
                            ": the line is longer than 65536 bytes");
    std::string body = Trim(StripComment(raw));
    if (body.empty()) continue;
    ScenarioLine line;
    line.file = label;
    line.number = number;
    line.text = body;
    auto where = [&] { return label + ":" + std::to_string(number) + ": "; };
    std::vector<ScenarioToken> words;
    try {
      words = ScenarioLine::Tokenize(body);
    } catch (const std::invalid_argument& e) {
      throw ScenarioFailure(where() + e.what());
    }
    std::string first = words[0].text;
    // A quoted second word is an argument and cannot complete a two-word command name. Find skips
    // the two-word search when this is empty.
    std::string second = words.size() > 1 && !words[1].quoted ? words[1].text : "";
    // Command words are bare: a quoted first word (which may hold a space) names nothing.
    const ScenarioCommand* command =
        words[0].quoted ? nullptr : ScenarioCommands::Find(first, second);
    if (!command) throw ScenarioFailure(where() + "unknown command '" + Shown(first) + "'");
    line.command = command->name;
    // The name that matched tells how many words it used: `expect toggle PATH on` uses two, so the
    // arguments start at PATH.
    std::size_t used = command->name.find(' ') == std::string::npos ? 1 : 2;
    line.args.assign(words.begin() + static_cast<std::ptrdiff_t>(used), words.end());
    // The raw rest: skip the command words in the text.
    std::size_t pos = 0;
    // Each search starts where the last word ended. Command words are unquoted and so appear in
    // the body as they are; what follows keeps its quotes and escapes in rest.
    for (std::size_t w = 0; w < used; ++w) {
      pos = body.find(words[w].text, pos) + words[w].text.size();
    }
    line.rest = Trim(body.substr(pos));
    // A command may come without a check, in which case its line is accepted as it stands.
    if (command->check) {
      std::string problem = command->check(line);
      if (!problem.empty())
        throw ScenarioFailure(where() + problem + " (usage: " + command->usage + ")");
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

int ScenarioRunner::Run(const std::string& path, const Settings& settings,
                        const std::string& dataDir, std::ostream& out, std::ostream& err,
                        const std::function<void(ScenarioContext&)>& prepare) {
  std::vector<ScenarioLine> lines;
  try {
    // The whole script is parsed before the context exists, so a bad script never builds an
    // application.
    lines = Parse(path);
  } catch (const ScenarioFailure& e) {
    err << e.what() << '\n';
    return 2;
  }
  ScenarioContext context(settings, dataDir, out);
  if (prepare) {
    try {
      prepare(context);
    } catch (const std::exception& e) {
      err << path << ": " << e.what() << '\n';
      return 2;
    }
  }
  for (const ScenarioLine& line : lines) {
    // Splits the stored name again: "expect toggle" gives expect and toggle, while for a single
    // word find returns npos and substr keeps it whole. ParseStream found the same name earlier,
    // so the result is not null.
    const ScenarioCommand* command =
        ScenarioCommands::Find(line.command.substr(0, line.command.find(' ')),
                               line.command.find(' ') == std::string::npos
                                   ? ""
                                   : line.command.substr(line.command.find(' ') + 1));
    // ScenarioFailure derives from std::exception, so its handler has to come first; other
    // exceptions are marked with "error:". Either return destroys the context, which quits the
    // application.
    try {
      command->run(context, line);
    } catch (const ScenarioFailure& e) {
      err << line.file << ":" << line.number << ": " << Shown(line.text) << "\n  " << e.what()
          << '\n';
      return 1;
    } catch (const std::exception& e) {
      err << line.file << ":" << line.number << ": " << Shown(line.text)
          << "\n  error: " << e.what() << '\n';
      return 1;
    }
  }
  context.Finish();
  out << "scenario passed: " << path << '\n';
  return 0;
}

}  // namespace ringside
