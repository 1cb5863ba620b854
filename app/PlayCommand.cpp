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

namespace ringside {
namespace {

// Start-up problems, once more on the terminal after the game: a run that could not keep
// or find what it should have does not end as a plain success.
int WithStartupProblems(const Application& app, int exitCode) {
  for (const std::string& text : app.StartupErrors())
    std::cerr << "ringside play: at start-up: " << text << '\n';
  return app.StartupErrors().empty() || exitCode != 0 ? exitCode : 1;
}

int PlayUnattended(Application& app, const Settings& settings, std::uint32_t seed, double seconds) {
  Services& services = app.engine().services();
  if (std::shared_ptr<WebClient> web = services.Shared<WebClient>()) {
    const double wait = settings.Get<double>("web.connectTimeoutSeconds", 5) +
                        settings.Get<double>("web.readTimeoutSeconds", 10);
    services.Provide<WebClient>(std::make_shared<SettledWebClient>(web, wait));
  }
  app.engine().log().SetSink([](const LogEntry& entry) { std::cout << Log::Format(entry) << '\n'; },
                             true);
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

void SetupPlay(CLI::App& root, CommonOptions& options) {
  auto* play =
      root.add_subcommand("play", "play the game (on a terminal; an unattended run without one)");
  auto automatic = std::make_shared<bool>(false);
  auto seconds = std::make_shared<double>(600.0);
  auto seed = std::make_shared<std::int64_t>(-1);
  auto untilMenu = std::make_shared<bool>(false);
  play->add_flag("--auto", *automatic, "play a story run unattended and print the log");
  play->add_option("--seconds", *seconds, "longest unattended run in game seconds (600)");
  play->add_option("--seed", *seed, "the unattended player's choices (default: engine.seed)");
  play->add_flag("--until-menu", *untilMenu,
                 "unattended: confirm the intro and quit once the main menu shows");
  play->callback([&options, automatic, seconds, seed, untilMenu] {
    try {
      Settings settings = options.LoadSettings(CommonOptions::Warnings::InTheGameLog);
      Device device;
      Application app(settings, options.DataDir(), device);
      const bool terminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
      if (*untilMenu) {
        options.exitCode = WithStartupProblems(app, PlayUntilMenu(app));
      } else if (*automatic || !terminal) {
        const std::uint32_t runSeed = *seed >= 0 ? static_cast<std::uint32_t>(*seed)
                                                 : settings.Get<std::uint32_t>("engine.seed", 1);
        options.exitCode =
            WithStartupProblems(app, PlayUnattended(app, settings, runSeed, *seconds));
      } else {
        TerminalHost host(app, device.backends().Shared<AdBackend>());
        options.exitCode = WithStartupProblems(app, host.Run());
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
