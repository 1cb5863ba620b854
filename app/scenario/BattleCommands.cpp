// Scenario commands of the battle screens: what the game has played.
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/EngineAll.h"
#include "platform/services/Analytics.h"
#include "scenario/ScenarioCommands.h"
#include "scenario/ScenarioContext.h"

namespace ringside {
namespace {

// Audio expectations match entries after the last matched one, like the log's; a new
// engine (restart) starts from its first entry.
struct AudioCursor {
  const Engine* engine = nullptr;
  std::size_t next = 0;
};

bool AudioKindNamed(const std::string& name, AudioLog::Kind& kind) {
  if (name == "music")
    kind = AudioLog::Kind::Music;
  else if (name == "sound")
    kind = AudioLog::Kind::Sound;
  else if (name == "oneshot")
    kind = AudioLog::Kind::OneShot;
  else if (name == "stopall")
    kind = AudioLog::Kind::StopAll;
  else
    return false;
  return true;
}

std::string CheckAudio(const ScenarioLine& l) {
  AudioLog::Kind kind;
  if (l.args.empty() || !AudioKindNamed(l.args[0].text, kind))
    return "expected music, sound, oneshot or stopall";
  if (kind == AudioLog::Kind::StopAll ? l.args.size() != 1 : l.args.size() != 2)
    return "expected the clip name (none for stopall)";
  return {};
}

void ExpectAudio(ScenarioContext& ctx, const ScenarioLine& line, bool present) {
  ctx.EnsureStarted();
  AudioLog::Kind kind;
  AudioKindNamed(line.args[0].text, kind);
  const std::string clip = line.args.size() > 1 ? line.args[1].text : std::string();
  if (!ctx.extras().Get<AudioCursor>()) ctx.extras().Provide(std::make_shared<AudioCursor>());
  AudioCursor& cursor = *ctx.extras().Get<AudioCursor>();
  Engine& engine = ctx.engine();
  if (cursor.engine != &engine) cursor = {&engine, 0};
  const auto& entries = engine.audio().Entries();
  for (std::size_t i = cursor.next; i < entries.size(); ++i) {
    if (entries[i].kind != kind || entries[i].clip != clip) continue;
    if (!present) throw ScenarioFailure("unexpected audio " + line.args[0].text + " " + clip);
    cursor.next = i + 1;
    return;
  }
  if (!present) return;
  std::string seen;
  for (std::size_t i = cursor.next; i < entries.size(); ++i) seen += " [" + entries[i].clip + "]";
  throw ScenarioFailure("expected audio " + line.args[0].text + " " + clip +
                        (seen.empty() ? ", nothing played since" : ", played since:" + seen));
}

}  // namespace

RINGSIDE_SCENARIO_COMMAND(
    expect_audio,
    {"expect audio", "expect audio music|sound|oneshot CLIP | expect audio stopall", CheckAudio,
     [](ScenarioContext& ctx, const ScenarioLine& line) { ExpectAudio(ctx, line, true); }})
RINGSIDE_SCENARIO_COMMAND(expect_noaudio,
                          {"expect noaudio",
                           "expect noaudio music|sound|oneshot CLIP | expect noaudio stopall",
                           CheckAudio, [](ScenarioContext& ctx, const ScenarioLine& line) {
                             ExpectAudio(ctx, line, false);
                           }})

}  // namespace ringside
