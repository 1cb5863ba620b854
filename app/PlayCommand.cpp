// `ringside play` (also `ringside` with no subcommand): the game on a terminal, or an
// unattended run without one.
#include <unistd.h>

#include <iostream>

#include "Application.h"
#include "CommandLine.h"
#include "play/TerminalHost.h"
#include "sim/MenuDriver.h"

namespace ringside {
namespace {

int PlayHeadless(Application& app, double seconds, bool untilMenu) {
  app.engine().log().SetSink(
      [](const LogEntry& entry) { std::cout << Log::Format(entry) << '\n'; });
  app.Start();
  int code = 0;
  if (untilMenu) {
    // Start-up measurements: quit as soon as the main menu shows.
    code = RunToMainMenu(app.engine(), seconds) ? 0 : 1;
    if (code) std::cerr << "ringside play: the main menu did not show\n";
  } else {
    app.engine().Advance(seconds);
  }
  app.Quit();
  return code;
}

void SetupPlay(CLI::App& root, CommonOptions& options) {
  auto* play = root.add_subcommand("play", "play the game (on a terminal; unattended without one)");
  auto automatic = std::make_shared<bool>(false);
  auto seconds = std::make_shared<double>(30.0);
  auto untilMenu = std::make_shared<bool>(false);
  play->add_flag("--auto", *automatic, "play unattended and print the log");
  play->add_option("--seconds", *seconds, "length of an unattended run in game seconds");
  play->add_flag("--until-menu", *untilMenu,
                 "unattended: confirm the intro and quit once the main menu shows");
  play->callback([&options, automatic, seconds, untilMenu] {
    try {
      Settings settings = options.LoadSettings();
      Device device;
      Application app(settings, options.DataDir(), device);
      bool terminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
      if (*automatic || *untilMenu || !terminal) {
        options.exitCode = PlayHeadless(app, *seconds, *untilMenu);
      } else {
        TerminalHost host(app);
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
