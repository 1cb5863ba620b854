#include "scenario/ScenarioRunner.h"

#include <fstream>
#include <ostream>
#include <sstream>

#include "platform/engine/Engine.h"
#include "scenario/ScenarioCommands.h"
#include "scenario/ScenarioContext.h"

namespace ringside {

namespace {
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
  std::ifstream in(path);
  if (!in) throw ScenarioFailure(path + ": cannot open the script");
  std::stringstream text;
  text << in.rdbuf();
  return ParseText(text.str(), path);
}

std::vector<ScenarioLine> ScenarioRunner::ParseText(const std::string& text,
                                                    const std::string& label) {
  std::vector<ScenarioLine> lines;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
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
    std::string second = words.size() > 1 && !words[1].quoted ? words[1].text : "";
    // Command words are bare: a quoted first word (which may hold a space) names nothing.
    const ScenarioCommand* command =
        words[0].quoted ? nullptr : ScenarioCommands::Find(first, second);
    if (!command) throw ScenarioFailure(where() + "unknown command '" + first + "'");
    line.command = command->name;
    std::size_t used = command->name.find(' ') == std::string::npos ? 1 : 2;
    line.args.assign(words.begin() + static_cast<std::ptrdiff_t>(used), words.end());
    // The raw rest: skip the command words in the text.
    std::size_t pos = 0;
    for (std::size_t w = 0; w < used; ++w) {
      pos = body.find(words[w].text, pos) + words[w].text.size();
    }
    line.rest = Trim(body.substr(pos));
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
    const ScenarioCommand* command =
        ScenarioCommands::Find(line.command.substr(0, line.command.find(' ')),
                               line.command.find(' ') == std::string::npos
                                   ? ""
                                   : line.command.substr(line.command.find(' ') + 1));
    try {
      command->run(context, line);
    } catch (const ScenarioFailure& e) {
      err << line.file << ":" << line.number << ": " << line.text << "\n  " << e.what() << '\n';
      return 1;
    } catch (const std::exception& e) {
      err << line.file << ":" << line.number << ": " << line.text << "\n  error: " << e.what()
          << '\n';
      return 1;
    }
  }
  context.Finish();
  out << "scenario passed: " << path << '\n';
  return 0;
}

}  // namespace ringside
