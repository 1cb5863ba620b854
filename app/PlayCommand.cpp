// `ringside play` (also `ringside` with no subcommand): the game on a terminal, or an
// unattended story run without one.
#include <unistd.h>

#include <iostream>

#include "Application.h"
#include "CommandLine.h"
#include "MakerReport.h"
#include "platform/ads/AdBackend.h"
#include "play/AutoPilot.h"
#include "play/SettledWebClient.h"
#include "play/TerminalHost.h"
#include "sim/MenuDriver.h"
#ifdef RINGSIDE_HAS_WINDOW
#include "window/WindowOptions.h"
#include "window/WindowPlay.h"
#endif

namespace ringside {
namespace {

int PlayUnattended(Application& app, const Settings& settings, std::uint32_t seed, double seconds) {
  Services& services = app.engine().services();
  if (std::shared_ptr<WebClient> web = services.Shared<WebClient>()) {
    const double wait = settings.Get<double>("web.connectTimeoutSeconds", 5) +
                        settings.Get<double>("web.readTimeoutSeconds", 10);
    services.Provide<WebClient>(std::make_shared<SettledWebClient>(web, wait));
  }
  app.engine().log().SetSink(
      [](const LogEntry& entry) { std::cout << Log::Format(entry) << '\n'; });
  app.Start();
  AutoPilot pilot(app, seed);
  const bool through = pilot.Run(seconds);
  app.Quit();
  app.engine().log().SetSink(nullptr);
  std::cout << "\nThe run (seed " << seed << "):\n";
  for (const auto& step : pilot.Steps()) std::cout << "  " << step << '\n';
  std::cout << '\n' << MakerReport::Read(app.dataDir()).Table();
  std::cout.flush();
  return through ? 0 : 1;
}

// Start-up measurements: confirm the intro and quit as soon as the main menu shows.
int PlayUntilMenu(Application& app) {
  app.Start();
  const bool shown = RunToMainMenu(app.engine(), 60);
  app.Quit();
  if (!shown) std::cerr << "ringside play: the main menu did not show\n";
  return shown ? 0 : 1;
}

// The window when it can be had; false (after saying why) to play on the terminal instead.
bool PlayWindowed(Application& app, const Settings& settings, const std::shared_ptr<AdBackend>& ads,
                  bool headless, std::uint64_t frames, int& exitCode) {
#ifdef RINGSIDE_HAS_WINDOW
  if (!headless && !WindowOptions::DisplayAvailable()) {
    std::cerr << "ringside play: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n";
    return false;
  }
  try {
    exitCode = PlayInWindow(app, settings, ads, headless, frames);
    return true;
  } catch (const std::runtime_error& e) {
    std::cerr << "ringside play: " << e.what() << '\n';
    return false;
  }
#else
  (void)app, (void)settings, (void)ads, (void)headless, (void)frames, (void)exitCode;
  std::cerr << "ringside play: this build has no window (SDL2 was not found when it was "
               "configured)\n";
  return false;
#endif
}

void SetupPlay(CLI::App& root, CommonOptions& options) {
  auto* play = root.add_subcommand(
      "play",
      "play the game: on the terminal (an unattended run without one), or with --window in a "
      "window (on the terminal instead when no display is available)");
  auto automatic = std::make_shared<bool>(false);
  auto seconds = std::make_shared<double>(600.0);
  auto seed = std::make_shared<std::int64_t>(-1);
  auto untilMenu = std::make_shared<bool>(false);
  auto window = std::make_shared<bool>(false);
  auto headless = std::make_shared<bool>(false);
  auto frames = std::make_shared<std::uint64_t>(0);
  play->add_flag("--auto", *automatic, "play a story run unattended and print the log");
  play->add_option("--seconds", *seconds, "longest unattended run in game seconds (600)");
  play->add_option("--seed", *seed, "the unattended player's choices (default: engine.seed)");
  play->add_flag("--until-menu", *untilMenu,
                 "unattended: confirm the intro and quit once the main menu shows");
  play->add_flag("--window", *window,
                 "a window of 1280x720 (mouse, touch, keys, controllers); falls back to the "
                 "terminal without a display");
  play->add_flag("--headless", *headless,
                 "with --window: draw offscreen (SDL's offscreen driver), no display needed");
  play->add_option("--frames", *frames, "with --window: quit after drawing N frames");
  play->callback([&options, automatic, seconds, seed, untilMenu, window, headless, frames] {
    try {
      Settings settings = options.LoadSettings();
      Device device;
      Application app(settings, options.DataDir(), device);
      const bool terminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
      if (*untilMenu) {
        options.exitCode = PlayUntilMenu(app);
      } else if (*window && PlayWindowed(app, settings, device.backends().Shared<AdBackend>(),
                                         *headless, *frames, options.exitCode)) {
        // played in the window
      } else if (*automatic || !terminal) {
        const std::uint32_t runSeed = *seed >= 0 ? static_cast<std::uint32_t>(*seed)
                                                 : settings.Get<std::uint32_t>("engine.seed", 1);
        options.exitCode = PlayUnattended(app, settings, runSeed, *seconds);
      } else {
        TerminalHost host(app, device.backends().Shared<AdBackend>());
        options.exitCode = host.Run();
      }
    } catch (const std::exception& e) {
      std::cerr << "ringside play: " << e.what() << '\n';
      options.exitCode = 2;
    }
  });
}

}  // namespace

RINGSIDE_SUBCOMMAND(play, SetupPlay)

}  // namespace ringside
