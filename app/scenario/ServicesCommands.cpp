// The scenario commands of the remote services: the simulated remote configuration
// server, the dependency check and the analytics events.
#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/JsonReader.h"
#include "platform/services/Analytics.h"
#include "platform/services/ServicesBackend.h"
#include "scenario/ScenarioCommands.h"
#include "scenario/ScenarioContext.h"

namespace ringside {
namespace {

// The steps below look the backend up anew through the context, so no reference to it is held from
// one script line to the next.
ServicesBackend& Backend(ScenarioContext& ctx) {
  return *ServicesBackend::For(ctx.device(), ctx.settings());
}

// "STATUS" or "STATUS after SECONDS"
std::string CheckDeps(const ScenarioLine& l) {
  // An empty return means the line is good. A line has one word (STATUS) or three (STATUS, after,
  // SECONDS); two words are refused because "STATUS after" lacks its number.
  if (l.args.size() != 1 && l.args.size() != 3)
    return "expected a status (name or number), optionally followed by 'after SECONDS'";
  if (!ParseDependencyStatus(l.args[0].text)) return "unknown dependency status " + l.args[0].text;
  double delay = 0;
  // The order of the tests matters: delay is compared with zero only once ParseNumber has filled
  // it. A delay of 0 is accepted, -1 is not.
  if (l.args.size() == 3 &&
      (l.args[1].text != "after" || !ParseNumber(l.args[2].text, delay) || delay < 0))
    return "expected 'after SECONDS'";
  return {};
}

}  // namespace

RINGSIDE_SCENARIO_COMMAND(remote_deps,
                          {"remote deps", "remote deps STATUS [after SECONDS]", CheckDeps,
                           [](ScenarioContext& ctx, const ScenarioLine& line) {
                             ServicesBackend::DependencyAnswer answer;
                             // The optional is dereferenced and the result of ParseNumber ignored
                             // because CheckDeps has accepted this same line before the script
                             // began. Without "after", delaySeconds keeps the default of
                             // DependencyAnswer.
                             answer.status = *ParseDependencyStatus(line.args[0].text);
                             if (line.args.size() == 3)
                               ParseNumber(line.args[2].text, answer.delaySeconds);
                             Backend(ctx).SetDependencies(answer);
                           }})

RINGSIDE_SCENARIO_COMMAND(remote_fetch,
                          {"remote fetch",
                           "remote fetch ok|canceled|faulted|throttled|failed|pending",
                           [](const ScenarioLine& l) {
                             // Check and step use the same parser, so a word accepted here also
                             // gives the step below a value to dereference.
                             if (l.args.size() != 1 || !ParseFetchOutcome(l.args[0].text))
                               return std::string(
                                   "expected ok, canceled, faulted, throttled, failed or pending");
                             return std::string();
                           },
                           [](ScenarioContext& ctx, const ScenarioLine& line) {
                             Backend(ctx).SetNextFetch(*ParseFetchOutcome(line.args[0].text));
                           }})

namespace {
// Splits the line at its first blank: "bonus 2.7" gives the key bonus and the number 2.7. It works
// on the raw text, not on the split words, because a JSON string needs its quotes and an object
// may hold blanks. On false, problem holds the message; on true, it is left as it was.
bool ParseRemoteValue(const ScenarioLine& l, std::string& key, nlohmann::json& value,
                      std::string& problem) {
  std::size_t space = l.rest.find_first_of(" \t");
  // The word count catches what the blank alone would let through: "bonus " has a blank but no
  // value after it.
  if (space == std::string::npos || l.args.size() < 2) {
    problem = "expected a key and a JSON value";
    return false;
  }
  key = l.rest.substr(0, space);
  try {
    value = JsonReader::Parse(l.rest.substr(space + 1), "value");
  } catch (const JsonError&) {
    problem = "the value must be JSON (2, 2.7, false, \"text\")";
    return false;
  }
  return true;
}
}  // namespace

RINGSIDE_SCENARIO_COMMAND(remote, {"remote", "remote KEY VALUE",
                                   [](const ScenarioLine& l) {
                                     // Only problem matters here: it stays empty when the line
                                     // parses, which is how a check reports success. The key and
                                     // value are thrown away.
                                     std::string key, problem;
                                     nlohmann::json value;
                                     ParseRemoteValue(l, key, value, problem);
                                     return problem;
                                   },
                                   [](ScenarioContext& ctx, const ScenarioLine& line) {
                                     std::string key, problem;
                                     nlohmann::json value;
                                     // The line is parsed a second time because a check hands
                                     // nothing on to its step. The result can be ignored, as the
                                     // same text has already passed.
                                     ParseRemoteValue(line, key, value, problem);
                                     Backend(ctx).SetValue(key, std::move(value));
                                   }})

RINGSIDE_SCENARIO_COMMAND(expect_event,
                          {"expect event", "expect event NAME VALUE",
                           [](const ScenarioLine& l) {
                             long long v;
                             // The number itself is dropped; the test makes sure that std::stoll
                             // in the step below has an integer to read.
                             if (l.args.size() != 2 || !ParseInt(l.args[1].text, v))
                               return std::string("expected an event name and an integer score");
                             return std::string();
                           },
                           [](ScenarioContext& ctx, const ScenarioLine& line) {
                             auto* analytics = ctx.engine().services().Get<Analytics>();
                             if (!analytics) throw ScenarioFailure("no analytics service");
                             // Only the latest event is compared, so a script has to place this
                             // line before anything else is logged. An expected event followed by
                             // another one counts as a failure.
                             auto last = analytics->LastEvent();
                             std::string want = line.args[0].text + " " + line.args[1].text;
                             if (!last)
                               throw ScenarioFailure("expected event " + want + ", saw none");
                             std::string seen = last->name + " " + std::to_string(last->value);
                             // The name is compared as text but the score as a number, so the way
                             // the script spells the number plays no part.
                             if (last->name != line.args[0].text ||
                                 last->value != std::stoll(line.args[1].text))
                               throw ScenarioFailure("expected event " + want + ", saw " + seen);
                           }})

}  // namespace ringside
