// Scenario commands of a drawn run that listen to what is heard: SDL's disk audio driver
// (SDL_AUDIODRIVER=disk, SDL_DISKAUDIOFILE=FILE) writes what the device would play, in
// real time, and `listen` plays the game in real time meanwhile (drawing each frame, as
// the window does), so the samples written are those of the frames it ran.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/engine/EngineAll.h"
#include "scenario/ScenarioCommands.h"
#include "scenario/ScenarioContext.h"
#include "window/SdlSound.h"
#include "window/SoundMeter.h"
#include "window/WindowScenario.h"

namespace ringside {
namespace {

constexpr double kLatencySeconds = 0.06;

// The bytes of the disk driver's file written during the last `listen`.
struct Listened {
  std::string file;
  std::uint64_t from = 0;
  std::uint64_t to = 0;
  bool done = false;
};

std::string DiskFile() {
  const char* file = std::getenv("SDL_DISKAUDIOFILE");
  return file && *file ? file : "sdlaudio.raw";  // SDL's own default
}

std::uint64_t SizeOf(const std::string& file) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  return ec ? 0 : size;
}

std::string CheckListen(const ScenarioLine& line) {
  double seconds;
  if (line.args.size() != 1 || !ParseNumber(line.args[0].text, seconds) || seconds <= 0 ||
      seconds > 60)
    return "expected the seconds to listen (up to 60)";
  return {};
}

void RunListen(ScenarioContext& ctx, const ScenarioLine& line) {
  ctx.EnsureStarted();
  WindowScenario& drawn = WindowScenario::Of(ctx, "listen");
  SdlSound& sound = drawn.sound();
  const char* driver = SDL_GetCurrentAudioDriver();
  if (!sound.IsOpen() || !driver || std::string_view(driver) != "disk")
    throw ScenarioFailure(
        "listen needs the sound on SDL's disk driver: SDL_AUDIODRIVER=disk "
        "SDL_DISKAUDIOFILE=FILE (the driver is " +
        std::string(driver ? driver : "none") + ")");
  if (!ctx.extras().Get<Listened>()) ctx.extras().Provide(std::make_shared<Listened>());
  Listened& listened = *ctx.extras().Get<Listened>();
  listened.file = DiskFile();
  listened.from = SizeOf(listened.file);
  using clock = std::chrono::steady_clock;
  const auto frames = static_cast<std::uint64_t>(
      std::llround(std::stod(line.args[0].text) * ctx.engine().config().frameRate));
  const auto frame = std::chrono::duration<double>(1.0 / ctx.engine().config().frameRate);
  const auto start = clock::now();
  for (std::uint64_t i = 0; i < frames; ++i) {
    ctx.RunFrames(1);
    if (drawn.headless()) drawn.DrawnHost();  // as the window does it, a full-screen ad too
    std::this_thread::sleep_until(
        start + std::chrono::duration_cast<clock::duration>(frame * static_cast<double>(i + 1)));
  }
  listened.to = SizeOf(listened.file);
  listened.done = true;
  // The first samples written were mixed before the listen began: the device's buffer and
  // the file's own are ahead of what the game does by a few hundredths of a second.
  const SdlSound::Format format = sound.DeviceFormat();
  const auto frameBytes = static_cast<std::uint64_t>(format.channels) * sizeof(std::int16_t);
  const auto latency = static_cast<std::uint64_t>(kLatencySeconds * format.rate) * frameBytes;
  listened.from = std::min(listened.to, listened.from + latency);
  if (listened.to <= listened.from)
    throw ScenarioFailure("the disk driver wrote nothing to " + listened.file + " in " +
                          line.args[0].text + " s");
}

void ExpectHeard(ScenarioContext& ctx, bool heard) {
  const char* command = heard ? "expect heard" : "expect silence";
  SdlSound& sound = WindowScenario::Of(ctx, command).sound();
  const Listened* listened = ctx.extras().Get<Listened>();
  if (!listened || !listened->done)
    throw ScenarioFailure(std::string(command) + " needs a listen before it");
  const SdlSound::Format format = sound.DeviceFormat();
  const std::vector<std::int16_t> samples =
      SoundMeter::Read(listened->file, listened->from, listened->to);
  const SoundMeter::Reading reading = SoundMeter::Measure(samples, format.rate, format.channels);
  if (heard && !reading.Heard()) throw ScenarioFailure("nothing heard: " + reading.Describe());
  if (!heard && !reading.Silent()) throw ScenarioFailure("not silent: " + reading.Describe());
}

}  // namespace

RINGSIDE_SCENARIO_COMMAND(listen, {"listen", "listen SECONDS", CheckListen, RunListen})
RINGSIDE_SCENARIO_COMMAND(expect_heard, {"expect heard", "expect heard",
                                         [](const ScenarioLine& l) { return ExpectArgs(l, 0); },
                                         [](ScenarioContext& ctx, const ScenarioLine&) {
                                           ExpectHeard(ctx, true);
                                         }})
RINGSIDE_SCENARIO_COMMAND(expect_silence, {"expect silence", "expect silence",
                                           [](const ScenarioLine& l) { return ExpectArgs(l, 0); },
                                           [](ScenarioContext& ctx, const ScenarioLine&) {
                                             ExpectHeard(ctx, false);
                                           }})

}  // namespace ringside
