// The scenario commands of the engine, the preference store and the widgets.
#include <nlohmann/json.hpp>
#include <ostream>
#include <regex>

#include "platform/engine/EngineAll.h"
#include "platform/engine/JsonReader.h"
#include "platform/prefs/PrefStore.h"
#include "scenario/ScenarioCommands.h"
#include "scenario/ScenarioContext.h"

namespace ringside {
namespace {

// Registers script steps that drive the engine, the stored preferences, the settings and the
// widgets, and steps that compare their state with what the script wants. Each command pairs a
// check, which looks only at the line and returns a problem text or an empty string, with a run
// step that acts through ScenarioContext and throws ScenarioFailure when an expectation does not
// hold. Run steps index and convert arguments without testing them again, so they rely on the
// check having passed. The log expectations share ctx.logCursor, which a positive match moves
// forward, so their order in a script matters.
std::string NoArgs(const ScenarioLine& line) { return ExpectArgs(line, 0); }

// A call split into its parts. The args stay a JSON array so that their count can pick the
// operation and their conversion is left to the operation itself.
struct CallSpec {
  std::string type, member;
  nlohmann::json args = nlohmann::json::array();
};

// "Type.Op(1, 2.5, true, \"text\")"
bool ParseCall(const std::string& text, CallSpec& out, std::string& problem) {
  // Static, so the expression is built once. The last group is greedy and must be followed by the
  // final parenthesis, so a parenthesis inside an argument is kept: Hud.Show("a)") yields "a)"
  // with its quotes as the argument text.
  static const std::regex pattern(R"(^([A-Za-z_]\w*)\.([A-Za-z_]\w*)\((.*)\)$)");
  std::smatch m;
  if (!std::regex_match(text, m, pattern)) {
    problem = "expected Type.Op(args)";
    return false;
  }
  out.type = m[1];
  out.member = m[2];
  try {
    // Square brackets turn the argument list into one JSON array, which leaves commas inside
    // strings to the JSON reader. "1, 2.5" becomes [1, 2.5], two arguments, and an empty list
    // becomes [], none.
    out.args = JsonReader::Parse("[" + m[3].str() + "]", "arguments");
  } catch (const JsonError&) {
    problem = "arguments must be ints, floats, true/false or \"strings\"";
    return false;
  }
  return true;
}

// "Type.field VALUE"
bool ParseFieldValue(const std::string& rest, bool needValue, std::string& type, std::string& field,
                     nlohmann::json& value, std::string& problem) {
  // The first blank ends the target and the first dot in the target ends the type. "Score.total 3"
  // gives type Score, field total and value text 3. With no blank, space is npos and substr takes
  // the whole text as the target.
  std::size_t space = rest.find_first_of(" \t");
  std::string target = rest.substr(0, space);
  std::size_t dot = target.find('.');
  // Refuses a target with no dot, with nothing before it (".total") or with nothing after it
  // ("Score."), so type and field are both non-empty from here on.
  if (dot == std::string::npos || dot == 0 || dot + 1 == target.size()) {
    problem = "expected Type.field";
    return false;
  }
  type = target.substr(0, dot);
  field = target.substr(dot + 1);
  // Without needValue the out parameter value stays untouched and whatever follows the target is
  // ignored.
  if (!needValue) return true;
  if (space == std::string::npos) {
    problem = "missing value";
    return false;
  }
  try {
    // Everything after the first blank is one value, so a value may hold blanks itself: in
    // "Hud.size [1, 2]" the reader gets "[1, 2]".
    value = JsonReader::Parse(rest.substr(space + 1), "value");
  } catch (const JsonError&) {
    problem = "the value must be JSON (3, 2.5, true, \"text\", [1, 2])";
    return false;
  }
  return true;
}

// Takes game seconds, unlike ctx.RunFrames, which the frames command calls with a count.
// EnsureStarted comes first so that a script may wait without an explicit start.
void RunFrames(ScenarioContext& ctx, double seconds) {
  ctx.EnsureStarted();
  ctx.RunSeconds(seconds);
}

// Finds the earliest entry that matches. The result points into the caller's vector, so that
// vector must outlive it unchanged. index is written only on a match; on nullptr it keeps its old
// value.
const LogEntry* Expectable(const std::vector<LogEntry>& entries, std::size_t& index,
                           const std::function<bool(const LogEntry&)>& match) {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (match(entries[i])) {
      index = i;
      return &entries[i];
    }
  return nullptr;
}

// Builds the tail of a failure message from the entries that were searched, so the reader of a
// failed script sees what was logged instead of the expected line.
std::string Recent(const std::vector<LogEntry>& entries) {
  if (entries.empty()) return " (no log lines after the last match)";
  std::string text = "; log lines after the last match:";
  // Keeps the last 12 entries: with 15 of them from is 3, and the dots stand for the first three.
  // The size is compared before subtracting because it is unsigned, and 5 - 12 would wrap to a
  // huge start index.
  std::size_t from = entries.size() > 12 ? entries.size() - 12 : 0;
  if (from > 0) text += "\n    ...";
  for (std::size_t i = from; i < entries.size(); ++i) text += "\n    " + Log::Format(entries[i]);
  return text;
}

// The names are case-sensitive. An empty result means an unknown name, which CheckLogExpect uses
// to refuse the line before ExpectLog converts the same word again.
std::optional<LogLevel> LevelFromName(const std::string& name) {
  if (name == "info") return LogLevel::Info;
  if (name == "warning") return LogLevel::Warning;
  if (name == "error") return LogLevel::Error;
  return std::nullopt;
}

std::string CheckLogExpect(const ScenarioLine& line, bool levelAllowed) {
  // A bare first word of two is taken as the level. If the first of two arguments is quoted, this
  // branch is passed over and the line is refused below, since the short form takes exactly one
  // text.
  if (levelAllowed && line.args.size() == 2 && !line.args[0].quoted) {
    if (!LevelFromName(line.args[0].text)) return "level must be info, warning or error";
    if (!line.args[1].quoted) return "the text must be quoted";
    return {};
  }
  if (line.args.size() != 1 || !line.args[0].quoted) return "expected one quoted text";
  return {};
}

// Serves the four log expectations. whole picks equality over a substring search, and present says
// whether a match is wanted or forbidden.
void ExpectLog(ScenarioContext& ctx, const ScenarioLine& line, bool whole, bool present) {
  std::optional<LogLevel> level;
  // The text is the last argument in both forms, with or without a level in front of it.
  std::string text = line.args.back().text;
  if (line.args.size() == 2) level = LevelFromName(line.args[0].text);
  // Only entries from the cursor on are searched, so lines already passed by an earlier positive
  // match cannot satisfy or break this one. The index found below counts from the cursor, not from
  // the start of the log.
  auto entries = ctx.log().EntriesFrom(ctx.logCursor);
  std::size_t index = 0;
  auto match = [&](const LogEntry& e) {
    // Without a level in the script line, entries of every level can match.
    if (level && e.level != *level) return false;
    return whole ? e.text == text : e.text.find(text) != std::string::npos;
  };
  const LogEntry* found = Expectable(entries, index, match);
  if (present) {
    if (!found)
      throw ScenarioFailure("expected a log line " + std::string(whole ? "" : "containing ") +
                            "\"" + text + "\"" + Recent(entries));
    // Moves to just after the match: a cursor of 10 and an index of 2 give 13. One entry therefore
    // cannot satisfy two expectations, and the entries skipped on the way to it are passed as
    // well. The forbidding forms leave the cursor alone, so a later expectation still sees the
    // same entries.
    ctx.logCursor += index + 1;
  } else if (found) {
    throw ScenarioFailure("unexpected log line " + Log::Format(*found));
  }
}

}  // namespace

RINGSIDE_SCENARIO_COMMAND(start, {"start", "start", NoArgs,
                                  [](ScenarioContext& ctx, const ScenarioLine&) { ctx.Start(); }})

RINGSIDE_SCENARIO_COMMAND(
    scene, {"scene", "scene NAME|INDEX", [](const ScenarioLine& l) { return ExpectArgs(l, 1); },
            [](ScenarioContext& ctx, const ScenarioLine& line) {
              const std::string& which = line.args[0].text;
              long long index = 0;
              // A word that reads as an integer is an index, so a scene whose name is a number
              // cannot be chosen by that name here.
              bool byIndex = ParseInt(which, index);
              Engine& engine = ctx.engine();
              // Both lookups come before BeginWithoutScene, so a wrong name or index throws before
              // this step begins a run or loads anything.
              if (!byIndex && engine.SceneIndex(which) < 0)
                throw ScenarioFailure("no scene named " + which + " in the build");
              // The range is tested on the long long value, before the cast to int below could cut
              // a large number down to a valid index. With four build scenes, 0 to 3 pass.
              if (byIndex && (index < 0 ||
                              index >= static_cast<long long>(engine.config().buildScenes.size())))
                throw ScenarioFailure("no scene with build index " + which);
              ctx.BeginWithoutScene();
              if (byIndex)
                engine.LoadScene(static_cast<int>(index));
              else
                engine.LoadScene(which);
            }})

// A file that does not load fails the script, unless the line expects it refused.
RINGSIDE_SCENARIO_COMMAND(scene_file,
                          {"scene-file", "scene-file PATH [refused]",
                           [](const ScenarioLine& l) {
                             if (std::string problem = ExpectArgsBetween(l, 1, 2); !problem.empty())
                               return problem;
                             // The second argument is accepted only as the word refused, which
                             // lets the run step read the wish from the argument count alone.
                             if (l.args.size() == 2 && l.args[1].text != "refused")
                               return std::string("expected PATH or PATH refused");
                             return std::string();
                           },
                           [](ScenarioContext& ctx, const ScenarioLine& line) {
                             ctx.BeginWithoutScene();
                             Engine& engine = ctx.engine();
                             // Marks the end of the log before the load, so the failure message
                             // can quote a line written since then rather than an older one.
                             const std::size_t before = engine.log().Size();
                             const bool loaded = engine.LoadSceneFile(line.args[0].text);
                             const bool refusedWanted = line.args.size() == 2;
                             // The step passes when the outcome is the wanted one: loaded without
                             // refused, or not loaded with it. Past this line a loaded file means
                             // that a refusal was wanted.
                             if (loaded == !refusedWanted) return;
                             if (loaded) throw ScenarioFailure("the scene file loaded");
                             const auto lines = engine.log().EntriesFrom(before);
                             // Quotes the last entry logged since the mark, or nothing when the
                             // load logged nothing.
                             throw ScenarioFailure("the scene file did not load" +
                                                   (lines.empty() ? "" : ": " + lines.back().text));
                           }})

// A script's longest step: an hour of game time, or a million frames. Beyond that a line
// would run for hours (or never end) rather than test anything.
constexpr double kMaxWaitSeconds = 3600;
// The messages of wait and frames spell out these two limits as text, so a changed limit needs its
// message changed too.
constexpr long long kMaxFrames = 1000000;

RINGSIDE_SCENARIO_COMMAND(wait, {"wait", "wait SECONDS",
                                 [](const ScenarioLine& l) {
                                   double s;
                                   if (l.args.size() != 1 || !ParseNumber(l.args[0].text, s))
                                     return std::string("expected a number of seconds");
                                   // Written as a negated range so that a NaN is refused: every
                                   // comparison with NaN is false, and the form s < 0 || s >
                                   // kMaxWaitSeconds would let it through.
                                   if (!(s >= 0 && s <= kMaxWaitSeconds))
                                     return std::string("SECONDS must be from 0 to 3600");
                                   return std::string();
                                 },
                                 [](ScenarioContext& ctx, const ScenarioLine& line) {
                                   RunFrames(ctx, std::stod(line.args[0].text));
                                 }})

RINGSIDE_SCENARIO_COMMAND(frames, {"frames", "frames N",
                                   [](const ScenarioLine& l) {
                                     long long n;
                                     if (l.args.size() != 1 || !ParseInt(l.args[0].text, n))
                                       return std::string("expected a whole number of frames");
                                     // The lower bound matters as much as the upper one: the run
                                     // step converts with std::stoull, which accepts "-1" and
                                     // wraps it to an enormous count.
                                     if (n < 0 || n > kMaxFrames)
                                       return std::string("N must be from 0 to 1000000");
                                     return std::string();
                                   },
                                   [](ScenarioContext& ctx, const ScenarioLine& line) {
                                     ctx.EnsureStarted();
                                     ctx.RunFrames(std::stoull(line.args[0].text));
                                   }})

RINGSIDE_SCENARIO_COMMAND(press, {"press", "press PATH",
                                  [](const ScenarioLine& l) { return ExpectArgs(l, 1); },
                                  [](ScenarioContext& ctx, const ScenarioLine& line) {
                                    // A path that finds no object, or an object without a Button,
                                    // makes the step do nothing instead of failing. A script that
                                    // must know the button is there needs an expectation such as
                                    // expect interactable before the press.
                                    GameObject* object = ctx.Object(line.args[0].text);
                                    if (!object) return;
                                    if (auto* button = object->GetComponent<Button>())
                                      button->Click();
                                  }})

RINGSIDE_SCENARIO_COMMAND(tap, {"tap", "tap PATH",
                                [](const ScenarioLine& l) { return ExpectArgs(l, 1); },
                                [](ScenarioContext& ctx, const ScenarioLine& line) {
                                  // Hands the object to the engine's own tap handling, whereas
                                  // press looks up the Button and clicks it directly.
                                  ctx.engine().Tap(ctx.Object(line.args[0].text));
                                }})

RINGSIDE_SCENARIO_COMMAND(
    call, {"call", "call Type.Op(args)",
           [](const ScenarioLine& l) {
             CallSpec spec;
             std::string problem;
             // The returned bool is not needed, because problem stays empty on success. Only the
             // syntax is checked here; whether the type and the operation exist is found out when
             // the step runs.
             ParseCall(l.rest, spec, problem);
             return problem;
           },
           [](ScenarioContext& ctx, const ScenarioLine& line) {
             CallSpec spec;
             std::string problem;
             // Parses line.rest, the raw text, rather than the split arguments, because a call may
             // hold blanks and quoted strings between its parentheses.
             ParseCall(line.rest, spec, problem);
             const TypeInfo& type = ctx.TypeNamed(spec.type);
             // The lookup uses the name and the number of arguments together, so Type.Op(1, 2)
             // asks for an Op that takes two and does not settle for one that takes three.
             const OperationInfo* op = type.FindOperation(spec.member, spec.args.size());
             if (!op)
               throw ScenarioFailure(spec.type + " has no operation " + spec.member + " taking " +
                                     std::to_string(spec.args.size()) + " arguments");
             // A static operation gets a null self and no instance is asked for, so it can be
             // called without any component of that type in the scene.
             Component* self = op->isStatic ? nullptr : ctx.Instance(type);
             EngineResolver resolver(ctx.engine());
             std::vector<nlohmann::json> args(spec.args.begin(), spec.args.end());
             // An argument that cannot be converted surfaces as FieldError while the operation is
             // called. It is turned into a ScenarioFailure so that it counts as a failed step;
             // other exceptions pass through unchanged.
             try {
               op->call(self, args, &resolver);
             } catch (const FieldError& e) {
               throw ScenarioFailure(std::string("bad argument: ") + e.what());
             }
           }})

namespace {
// Finds the field and the object to use it on. Callers must pass self on together with the
// returned field, since a null self goes with a static field.
const FieldInfo& FieldOf(ScenarioContext& ctx, const std::string& typeName,
                         const std::string& fieldName, Component*& self) {
  const TypeInfo& type = ctx.TypeNamed(typeName);
  // Instance fields are tried first and win over a static field of the same name. The instance is
  // fetched only in this branch, so static fields work with no component present.
  if (const FieldInfo* f = type.FindField(fieldName)) {
    self = ctx.Instance(type);
    return *f;
  }
  if (const FieldInfo* f = type.FindStaticField(fieldName)) {
    self = nullptr;
    return *f;
  }
  throw ScenarioFailure(typeName + " has no field " + fieldName);
}

// Shared by set and expect field, so both accept the same syntax. An unknown type or field is not
// noticed here but in FieldOf, when the step runs.
std::string CheckFieldValue(const ScenarioLine& l) {
  std::string type, field, problem;
  nlohmann::json value;
  ParseFieldValue(l.rest, true, type, field, value, problem);
  return problem;
}
}  // namespace

RINGSIDE_SCENARIO_COMMAND(set, {"set", "set Type.field VALUE", CheckFieldValue,
                                [](ScenarioContext& ctx, const ScenarioLine& line) {
                                  std::string type, field, problem;
                                  nlohmann::json value;
                                  ParseFieldValue(line.rest, true, type, field, value, problem);
                                  Component* self = nullptr;
                                  const FieldInfo& f = FieldOf(ctx, type, field, self);
                                  EngineResolver resolver(ctx.engine());
                                  try {
                                    // The direction is seen from the field: read takes the JSON
                                    // value into the field, and write, used by expect field, gives
                                    // the field's present value back as JSON.
                                    f.read(self, value, &resolver);
                                  } catch (const FieldError& e) {
                                    throw ScenarioFailure(std::string("bad value: ") + e.what());
                                  }
                                }})

RINGSIDE_SCENARIO_COMMAND(expect_field,
                          {"expect field", "expect field Type.field VALUE", CheckFieldValue,
                           [](ScenarioContext& ctx, const ScenarioLine& line) {
                             std::string type, field, problem;
                             nlohmann::json value;
                             ParseFieldValue(line.rest, true, type, field, value, problem);
                             Component* self = nullptr;
                             const FieldInfo& f = FieldOf(ctx, type, field, self);
                             // The comparison is made on the field's JSON form, and a failure
                             // prints both sides in that form, so the message shows values the way
                             // a script writes them.
                             nlohmann::json seen = f.write(self);
                             if (!SameValue(seen, value))
                               throw ScenarioFailure("expected " + type + "." + field + " " +
                                                     value.dump() + ", saw " + seen.dump());
                           }})

RINGSIDE_SCENARIO_COMMAND(online, {"online", "online", NoArgs,
                                   [](ScenarioContext& ctx, const ScenarioLine&) {
                                     ctx.device().SetOnline(true);
                                   }})
RINGSIDE_SCENARIO_COMMAND(offline, {"offline", "offline", NoArgs,
                                    [](ScenarioContext& ctx, const ScenarioLine&) {
                                      ctx.device().SetOnline(false);
                                    }})

RINGSIDE_SCENARIO_COMMAND(pref,
                          {"pref", "pref KEY INT | pref KEY delete",
                           [](const ScenarioLine& l) {
                             long long v;
                             if (l.args.size() != 2)
                               return std::string("expected a key and a value");
                             // Only the bare word deletes. A quoted "delete" goes on to the
                             // integer test and is refused there.
                             if (l.args[1].text == "delete" && !l.args[1].quoted)
                               return std::string();
                             // Parses into a wider type first and then limits the range, so
                             // 2147483647 passes and 2147483648 is refused here rather than making
                             // std::stoi throw in the run step.
                             if (!ParseInt(l.args[1].text, v) || v < INT32_MIN || v > INT32_MAX)
                               return std::string("the value must be a 32-bit integer or 'delete'");
                             return std::string();
                           },
                           [](ScenarioContext& ctx, const ScenarioLine& line) {
                             if (line.args[1].text == "delete" && !line.args[1].quoted)
                               ctx.prefs().DeleteKey(line.args[0].text);
                             else
                               ctx.prefs().SetInt(line.args[0].text, std::stoi(line.args[1].text));
                           }})

RINGSIDE_SCENARIO_COMMAND(
    setting,
    {"setting", "setting PATH VALUE",
     [](const ScenarioLine& l) {
       if (l.args.size() != 2) return std::string("expected a settings path and a value");
       try {
         // A quoted argument arrives without its quotes, so dump puts them back, with escapes, to
         // form valid JSON text. A bare argument is parsed as it stands.
         JsonReader::Parse(
             l.args[1].quoted ? nlohmann::json(l.args[1].text).dump() : l.args[1].text, "value");
       } catch (const JsonError&) {
         return std::string("the value must be JSON (3, true, \"text\")");
       }
       return std::string();
     },
     [](ScenarioContext& ctx, const ScenarioLine& line) {
       const auto& value = line.args[1];
       // Quoting decides the type: "3" in quotes is stored as a string and a bare 3 as a number.
       // The quoted text is wrapped directly, which gives the same value as the round trip in the
       // check.
       ctx.ChangeSetting(line.args[0].text, value.quoted ? nlohmann::json(value.text)
                                                         : JsonReader::Parse(value.text, "value"));
     }})

RINGSIDE_SCENARIO_COMMAND(restart,
                          {"restart", "restart", NoArgs,
                           [](ScenarioContext& ctx, const ScenarioLine&) { ctx.Restart(); }})
RINGSIDE_SCENARIO_COMMAND(pause,
                          {"pause", "pause", NoArgs, [](ScenarioContext& ctx, const ScenarioLine&) {
                             ctx.engine().SetPaused(true);
                           }})
RINGSIDE_SCENARIO_COMMAND(resume, {"resume", "resume", NoArgs,
                                   [](ScenarioContext& ctx, const ScenarioLine&) {
                                     ctx.engine().SetPaused(false);
                                   }})

RINGSIDE_SCENARIO_COMMAND(expect_log,
                          {"expect log", "expect log [info|warning|error] \"TEXT\"",
                           [](const ScenarioLine& l) { return CheckLogExpect(l, true); },
                           [](ScenarioContext& ctx, const ScenarioLine& line) {
                             // The whole text must be equal, so "Round 1" is not met by a logged
                             // "Round 1 over"; expect logpart would accept that line.
                             ExpectLog(ctx, line, true, true);
                           }})
RINGSIDE_SCENARIO_COMMAND(expect_nolog,
                          {"expect nolog", "expect nolog \"TEXT\"",
                           [](const ScenarioLine& l) { return CheckLogExpect(l, true); },
                           [](ScenarioContext& ctx, const ScenarioLine& line) {
                             // Forbids an equal line only, and a longer line that contains the
                             // text passes. It looks at what has been logged up to now, so it has
                             // to stand after the steps it guards.
                             ExpectLog(ctx, line, true, false);
                           }})
RINGSIDE_SCENARIO_COMMAND(expect_logpart,
                          {"expect logpart", "expect logpart \"TEXT\"",
                           [](const ScenarioLine& l) { return CheckLogExpect(l, true); },
                           [](ScenarioContext& ctx, const ScenarioLine& line) {
                             // The first entry that contains the text counts, and the cursor moves
                             // past it, so a short text may match earlier than intended and change
                             // what later expectations see.
                             ExpectLog(ctx, line, false, true);
                           }})
RINGSIDE_SCENARIO_COMMAND(expect_nologpart,
                          {"expect nologpart", "expect nologpart \"TEXT\"",
                           [](const ScenarioLine& l) { return CheckLogExpect(l, true); },
                           [](ScenarioContext& ctx, const ScenarioLine& line) {
                             // The strictest of the forbidding forms: any entry since the cursor
                             // that contains the text fails the step.
                             ExpectLog(ctx, line, false, false);
                           }})

RINGSIDE_SCENARIO_COMMAND(expect_pref,
                          {"expect pref", "expect pref KEY INT|absent",
                           [](const ScenarioLine& l) {
                             long long v;
                             if (l.args.size() != 2)
                               return std::string("expected a key and a value");
                             if (l.args[1].text == "absent" || ParseInt(l.args[1].text, v))
                               return std::string();
                             return std::string("the value must be an integer or 'absent'");
                           },
                           [](ScenarioContext& ctx, const ScenarioLine& line) {
                             const std::string& key = line.args[0].text;
                             PrefStore& prefs = ctx.prefs();
                             // HasKey is asked first because GetInt with the default 0 could not
                             // tell a missing key from a stored 0.
                             std::string seen = prefs.HasKey(key)
                                                    ? std::to_string(prefs.GetInt(key, 0))
                                                    : "absent";
                             // The values are compared as text, so the script must write the
                             // number in the form std::to_string gives: 7, not 07.
                             if (seen != line.args[1].text)
                               throw ScenarioFailure("expected pref " + key + " " +
                                                     line.args[1].text + ", saw " + seen);
                           }})

RINGSIDE_SCENARIO_COMMAND(expect_shown,
                          {"expect shown", "expect shown PATH",
                           [](const ScenarioLine& l) { return ExpectArgs(l, 1); },
                           [](ScenarioContext& ctx, const ScenarioLine& line) {
                             // A missing object is a failure here, whereas expect hidden accepts
                             // one.
                             GameObject* o = &ctx.RequireObject(line.args[0].text);
                             if (!o->activeInHierarchy())
                               throw ScenarioFailure(line.args[0].text + " is hidden");
                           }})
RINGSIDE_SCENARIO_COMMAND(expect_hidden,
                          {"expect hidden", "expect hidden PATH",
                           [](const ScenarioLine& l) { return ExpectArgs(l, 1); },
                           [](ScenarioContext& ctx, const ScenarioLine& line) {
                             // Uses the lookup that may return null, because an object that does
                             // not exist counts as hidden.
                             GameObject* o = ctx.Object(line.args[0].text);
                             if (o && o->activeInHierarchy())
                               throw ScenarioFailure(line.args[0].text + " is shown");
                           }})
RINGSIDE_SCENARIO_COMMAND(expect_text,
                          {"expect text", "expect text PATH \"TEXT\"",
                           [](const ScenarioLine& l) {
                             // The quotes are required so that the expected text is marked off
                             // clearly from the path, even when it holds blanks or is empty.
                             if (l.args.size() != 2 || !l.args[1].quoted)
                               return std::string("expected a path and a quoted text");
                             return std::string();
                           },
                           [](ScenarioContext& ctx, const ScenarioLine& line) {
                             GameObject* o = &ctx.RequireObject(line.args[0].text);
                             auto* text = o->GetComponent<Text>();
                             if (!text)
                               throw ScenarioFailure(line.args[0].text + " has no text label");
                             // The label must equal the text exactly, including case and blanks;
                             // there is no partial form of this expectation.
                             if (text->text != line.args[1].text)
                               throw ScenarioFailure("expected text \"" + line.args[1].text +
                                                     "\", saw \"" + text->text + "\"");
                           }})
RINGSIDE_SCENARIO_COMMAND(expect_interactable,
                          {"expect interactable", "expect interactable PATH yes|no",
                           ExpectPathAndYesNo, [](ScenarioContext& ctx, const ScenarioLine& line) {
                             GameObject* o = &ctx.RequireObject(line.args[0].text);
                             auto* button = o->GetComponent<Button>();
                             if (!button)
                               throw ScenarioFailure(line.args[0].text + " has no button");
                             // ExpectPathAndYesNo is the check for this line, so a word other than
                             // yes is taken as no without another test.
                             bool want = line.args[1].text == "yes";
                             if (button->interactable != want)
                               throw ScenarioFailure(line.args[0].text +
                                                     std::string(want ? " is not" : " is") +
                                                     " interactable");
                           }})

}  // namespace ringside
