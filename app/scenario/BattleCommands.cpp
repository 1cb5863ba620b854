// Scenario commands of the battle screens: what the game has played.
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/EngineAll.h"
#include "platform/engine/JsonReader.h"
#include "platform/services/Analytics.h"
#include "scenario/ScenarioCommands.h"
#include "scenario/ScenarioContext.h"

namespace ringside {
namespace {

// Audio expectations match entries after the last matched one, like the log's; a new
// engine (restart) starts from its first entry.
struct AudioCursor {
  // Only compared by address, to notice that the engine has changed.
  const Engine* engine = nullptr;
  // Counts from the engine's first entry, not from the oldest one kept, so it stays right when the
  // log drops old entries.
  std::uint64_t next = 0;  // as AudioLog::Recorded counts
};

// On false `kind` is left unset, so the caller must not read it.
bool AudioKindNamed(const std::string& name, AudioLog::Kind& kind) {
  if (name == "music")
    kind = AudioLog::Kind::Music;
  else if (name == "sound")
    kind = AudioLog::Kind::Sound;
  else if (name == "oneshot")
    kind = AudioLog::Kind::OneShot;
  else if (name == "stopall")
    kind = AudioLog::Kind::StopAll;
  else if (name == "stopmusic")
    kind = AudioLog::Kind::StopMusic;
  else
    return false;
  return true;
}

// Empty means the line is well formed. ExpectAudio relies on this check for a known kind and for
// its first argument being there.
std::string CheckAudio(const ScenarioLine& l) {
  AudioLog::Kind kind;
  if (l.args.empty() || !AudioKindNamed(l.args[0].text, kind))
    return "expected music, sound, oneshot, stopall or stopmusic";
  const bool named = kind != AudioLog::Kind::StopAll && kind != AudioLog::Kind::StopMusic;
  if (l.args.size() != (named ? 2u : 1u))
    return "expected the clip name (none for stopall and stopmusic)";
  return {};
}

// With `present` the first match after the cursor is consumed; without it a match is the failure.
void ExpectAudio(ScenarioContext& ctx, const ScenarioLine& line, bool present) {
  ctx.EnsureStarted();
  AudioLog::Kind kind;
  AudioKindNamed(line.args[0].text, kind);
  const std::string clip = line.args.size() > 1 ? line.args[1].text : std::string();
  // The cursor lives in the context, so it lasts from line to line and is shared by both audio
  // commands.
  if (!ctx.extras().Get<AudioCursor>()) ctx.extras().Provide(std::make_shared<AudioCursor>());
  AudioCursor& cursor = *ctx.extras().Get<AudioCursor>();
  Engine& engine = ctx.engine();
  if (cursor.engine != &engine) cursor = {&engine, 0};
  const AudioLog::View entries = engine.audio().Entries();
  const std::uint64_t firstKept = engine.audio().Recorded() - entries.size();
  // Turns the cursor into an index among the kept entries. With 500 recorded and 100 kept,
  // firstKept is 400: a cursor at 450 starts at index 50, and one at 300 starts at 0 because its
  // entries are gone.
  const std::size_t from =
      static_cast<std::size_t>(cursor.next > firstKept ? cursor.next - firstKept : 0);
  for (std::size_t i = from; i < entries.size(); ++i) {
    if (entries[i].kind != kind || entries[i].clip != clip) continue;
    if (!present) throw ScenarioFailure("unexpected audio " + line.args[0].text + " " + clip);
    // Moves just past the match, so a match at index 50 with firstKept 400 leaves 451. Entries
    // passed over on the way are consumed too, so expectations must follow the order of playing.
    cursor.next = firstKept + i + 1;
    return;
  }
  // The cursor stays where it was, so a later expect audio can still match the entries looked at
  // here.
  if (!present) return;
  std::string seen;
  // Lists every clip after the cursor whatever its kind, so a clip played as another kind shows up
  // in the message.
  for (std::size_t i = from; i < entries.size(); ++i)
    seen += " [" + std::string(entries[i].clip) + "]";
  throw ScenarioFailure("expected audio " + line.args[0].text + " " + clip +
                        (seen.empty() ? ", nothing played since" : ", played since:" + seen));
}

std::string CheckAnalytics(const ScenarioLine& l) {
  // Only receives the parsed numbers; the run reads them from the text again.
  long long v;
  if (l.args.size() < 2 || l.args.size() > 3 || !ParseInt(l.args[1].text, v) ||
      (l.args.size() == 3 && !ParseInt(l.args[2].text, v)))
    return "expected an event name, an integer score and optionally a count";
  return {};
}

// Counts the lines of the events file (everything logged so far is written first) with
// this event and score; the file outlives restarts.
void ExpectAnalytics(ScenarioContext& ctx, const ScenarioLine& line) {
  ctx.EnsureStarted();
  auto* analytics = ctx.engine().services().Get<Analytics>();
  if (!analytics) throw ScenarioFailure("no analytics service");
  // Must come before the file is opened, or events still held in memory would be missed.
  analytics->Flush();
  const std::string& name = line.args[0].text;
  const long long score = std::stoll(line.args[1].text);
  long long count = 0;
  std::ifstream in(analytics->FilePath());
  for (std::string text; std::getline(in, text);) {
    // A line that does not parse becomes null, which is no object, and is passed over without
    // failing the scenario.
    const nlohmann::json event = JsonReader::TryParse(text).value_or(nullptr);
    if (!event.is_object() || event.value("event", "") != name) continue;
    const auto parameters = event.find("parameters");
    if (parameters == event.end() || !parameters->is_object()) continue;
    const auto value = parameters->find(std::string(Analytics::kParameterScore));
    // The type is tested first, so a score stored as 3.0 does not count for 3.
    if (value != parameters->end() && value->is_number_integer() && *value == score) ++count;
  }
  const std::string want = name + " " + line.args[1].text;
  // A given count must match exactly, so 0 asserts that the event was never logged with this
  // score. Without a count, one or more will do.
  if (line.args.size() == 3) {
    const long long expected = std::stoll(line.args[2].text);
    if (count != expected)
      throw ScenarioFailure("expected " + std::to_string(expected) + " event(s) " + want + " in " +
                            analytics->FilePath() + ", found " + std::to_string(count));
  } else if (count == 0) {
    throw ScenarioFailure("expected event " + want + " in " + analytics->FilePath());
  }
}

}  // namespace

// The check function vets the arguments that the run function then uses unchecked, so the two must
// change together.
RINGSIDE_SCENARIO_COMMAND(expect_analytics,
                          {"expect analytics", "expect analytics NAME SCORE [COUNT]",
                           CheckAnalytics, ExpectAnalytics})

RINGSIDE_SCENARIO_COMMAND(expect_audio,
                          {"expect audio",
                           "expect audio music|sound|oneshot CLIP | expect audio stopall|stopmusic",
                           CheckAudio, [](ScenarioContext& ctx, const ScenarioLine& line) {
                             ExpectAudio(ctx, line, true);
                           }})
RINGSIDE_SCENARIO_COMMAND(
    expect_noaudio,
    {"expect noaudio", "expect noaudio music|sound|oneshot CLIP | expect noaudio stopall|stopmusic",
     CheckAudio,
     [](ScenarioContext& ctx, const ScenarioLine& line) { ExpectAudio(ctx, line, false); }})

}  // namespace ringside
