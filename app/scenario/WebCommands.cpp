// The scenario commands of the web layer: in-process answers and opened addresses.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/Engine.h"
#include "platform/web/UrlOpener.h"
#include "platform/web/WebAnswers.h"
#include "scenario/ScenarioCommands.h"
#include "scenario/ScenarioContext.h"

namespace ringside {
namespace {

// A trailing "after SECONDS" delays the answer by that much real time.
bool Latency(const ScenarioLine& l, std::size_t at, double& seconds) {
  // `at` is the index where the optional part would begin. With at = 3, three arguments mean no
  // delay and leave `seconds` untouched, five must be "after" and a number of at least 0, and four
  // are refused.
  if (l.args.size() == at) return true;
  return l.args.size() == at + 2 && l.args[at].text == "after" &&
         ParseNumber(l.args[at + 1].text, seconds) && seconds >= 0;
}

// Accepts the three forms in turn. The "down" form comes first because it has two arguments and
// the tests after it need at least three.
std::string CheckHttp(const ScenarioLine& l) {
  double latency = 0;
  if (l.args.size() == 2 && l.args[1].text == "down" && !l.args[1].quoted) return {};
  long long status = 0;
  if (l.args.size() < 3 || !Latency(l, 3, latency))
    return "expected URL STATUS \"BODY\" [after SECONDS], URL STATUS @FILE [after SECONDS] or "
           "URL down";
  // Besides keeping out impossible statuses, the range guarantees that the command's std::stoi
  // fits an int.
  if (!ParseInt(l.args[1].text, status) || status < 100 || status > 599)
    return "the status must be a number from 100 to 599";
  // An unquoted body needs the @ and at least one character of file name after it.
  if (!l.args[2].quoted && (l.args[2].text.size() < 2 || l.args[2].text[0] != '@'))
    return "the body must be quoted or @FILE";
  return {};
}

// A file named relative to the working folder (the repository root), else to the script.
std::string ReadBodyFile(const ScenarioLine& line, const std::string& name) {
  namespace fs = std::filesystem;
  // The name is first tried as given. If it isn't there and is relative, the script's own folder
  // is used: body.json named in tests/a.txt becomes tests/body.json. A missing absolute path is
  // kept, and opening it fails below.
  fs::path path(name);
  if (!fs::exists(path) && path.is_relative()) path = fs::path(line.file).parent_path() / name;
  // Binary mode hands the bytes over without line-end translation.
  std::ifstream in(path, std::ios::binary);
  // The file is first looked for when the line runs, so a missing one fails the run at that line
  // and not the check of the script.
  if (!in) throw ScenarioFailure("cannot read " + name);
  std::ostringstream body;
  body << in.rdbuf();
  return body.str();
}

// Installs the table of answers on first use and returns the same one afterwards, so the answers
// of several http lines add up. It is read back from the registry after Provide because the caller
// gets a plain reference, while the registry holds the shared pointer.
WebAnswers& Answers(ScenarioContext& ctx) {
  auto* answers = ctx.device().backends().Get<WebAnswers>();
  if (!answers) {
    ctx.device().backends().Provide<WebAnswers>(std::make_shared<WebAnswers>(false));
    answers = ctx.device().backends().Get<WebAnswers>();
  }
  return *answers;
}

}  // namespace

RINGSIDE_SCENARIO_COMMAND(http,
                          {"http", "http URL STATUS \"BODY\"|@FILE [after SECONDS] | http URL down",
                           CheckHttp, [](ScenarioContext& ctx, const ScenarioLine& line) {
                             WebAnswers::Answer answer;
                             // The count alone tells the forms apart, as CheckHttp lets two
                             // arguments through only for an unquoted "down".
                             if (line.args.size() == 2) {
                               answer.down = true;
                             } else {
                               answer.status = std::stoi(line.args[1].text);
                               const ScenarioToken& body = line.args[2];
                               // substr(1) drops the @ in front of the file name.
                               answer.body = body.quoted ? body.text
                                                         : ReadBodyFile(line, body.text.substr(1));
                               // The result is ignored since the check has accepted this tail;
                               // without "after" the answer's default latency stands.
                               Latency(line, 3, answer.latencySeconds);
                             }
                             Answers(ctx).Set(line.args[0].text, std::move(answer));
                           }})

RINGSIDE_SCENARIO_COMMAND(expect_opened, {"expect opened", "expect opened \"ADDRESS\"",
                                          [](const ScenarioLine& l) {
                                            if (l.args.size() != 1 || !l.args[0].quoted)
                                              return std::string("expected one quoted address");
                                            return std::string();
                                          },
                                          [](ScenarioContext& ctx, const ScenarioLine& line) {
                                            auto* opener = ctx.engine().services().Get<UrlOpener>();
                                            // A missing opener service is not a failure in itself:
                                            // the comparison below still decides. Only the last
                                            // address is known, so an earlier match does not
                                            // count.
                                            std::string seen = opener ? opener->lastOpened() : "";
                                            if (seen != line.args[0].text)
                                              throw ScenarioFailure(
                                                  "expected the last opened address \"" +
                                                  line.args[0].text + "\", saw \"" + seen + "\"");
                                          }})

}  // namespace ringside
