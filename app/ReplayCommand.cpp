// `ringside replay FILE`: plays a saved battle again, in the window or on the terminal, or
// without either checks that it is the same fight as recorded.
#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "Application.h"
#include "CommandLine.h"
#include "PlayWindowed.h"
#include "UsageError.h"
#include "platform/ads/AdBackend.h"
#include "platform/framework/FightFramework.h"
#include "platform/framework/fight/FightLoop.h"
#include "platform/framework/net/Replay.h"
#include "play/TerminalHost.h"

namespace ringside {
namespace {

constexpr double kLongestSeconds = 3600;

// Headless, as fast as it runs: the battle to its end, then the verdict.
int ReplayUnattended(Application& app) {
  app.engine().log().SetSink([](const LogEntry& entry) { std::cout << Log::Format(entry) << '\n'; },
                             true);
  app.Start();
  Engine& engine = app.engine();
  const auto frames = static_cast<long>(kLongestSeconds * engine.config().frameRate);
  std::optional<bool> matched;
  for (long i = 0; i < frames && !app.IsQuit(); ++i) {
    engine.Frame();
    const FightFramework* fw = FightFramework::Instance();
    if (!fw || !fw->GetCurrentScreen()) continue;
    if (!fw->IsReplaying()) break;  // refused: the error line says why
    const FightLoop* fight = fw->GetConfirmedFightLoop();
    if (fight && !fight->IsRunning() && fw->GetReplays().Ended()) {
      matched = fw->GetReplays().Matched();
      break;
    }
  }
  app.Quit();
  app.engine().log().SetSink(nullptr);
  std::cout.flush();
  if (!matched) {
    std::cerr << "ringside replay: the replay did not play to its end\n";
    return kExitFailure;
  }
  return *matched ? 0 : kExitFailure;
}

void SetupReplay(CLI::App& root, CommonOptions& options) {
  auto* replay = root.add_subcommand(
      "replay",
      "play a saved battle again (a network match's, or a local one's with "
      "framework.saveLocalReplays): in the window with --window, on the terminal, or without "
      "one check that it is the same fight as recorded (exit 1 when it is not)");
  auto file = std::make_shared<std::string>();
  replay->add_option("FILE", *file, "the replay (the data folder's replays/ keeps them)")
      ->required();
  auto window = std::make_shared<bool>(false);
  auto headless = std::make_shared<bool>(false);
  replay->add_flag("--window", *window, "in a window of 1280x720");
  replay->add_flag("--headless", *headless, "with --window: draw offscreen");
  replay->callback([&options, file, window, headless] {
    // Watching a battle again changes nothing of the player's own game.
    if (options.dataDir.empty()) options.dataTemp = true;
    options.Run("replay", [&] {
      Settings settings = options.LoadSettings(CommonOptions::Warnings::InTheGameLog);
      try {
        Replay::Load(*file);  // a file that is no replay is the command line's error
      } catch (const std::runtime_error& e) {
        throw UsageError(e.what());
      }
      std::error_code ec;
      settings.Set("framework.replay", std::filesystem::absolute(*file, ec).string());
      const bool terminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
      Device device;
      Application app(settings, options.DataDir(), device);
      if (*window && PlayWindowed("replay", app, settings, device.backends().Shared<AdBackend>(),
                                  *headless, 0, options.exitCode))
        return;
      if (terminal && !*window) {
        TerminalHost host(app, device.backends().Shared<AdBackend>());
        options.exitCode = host.Run();
        return;
      }
      options.exitCode = ReplayUnattended(app);
    });
  });
}

}  // namespace

RINGSIDE_SUBCOMMAND(replay, SetupReplay)

}  // namespace ringside
