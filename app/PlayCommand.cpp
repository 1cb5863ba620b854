// `ringside play` (also `ringside` with no subcommand): the game on a terminal, or an
// unattended story run without one.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <thread>

#include "Application.h"
#include "CommandLine.h"
#include "PlayWindowed.h"
#include "platform/ads/AdBackend.h"
#include "play/AutoPilot.h"
#include "play/NetworkPilot.h"
#include "play/SettledWebClient.h"
#include "play/TerminalHost.h"
#include "report/PlayersReport.h"
#include "sim/EconomySimulator.h"
#include "sim/MenuDriver.h"

namespace ringside {
namespace {

// Start-up problems, once more on the terminal after the game: a run that could not keep
// or find what it should have does not end as a plain success.
int WithStartupProblems(const Application& app, int exitCode) {
  for (const std::string& text : app.StartupErrors())
    std::cerr << "ringside play: at start-up: " << text << '\n';
  // A failing code from the run is kept and only a success is changed: with one problem noted, 0
  // becomes 1 and 3 stays 3.
  return app.StartupErrors().empty() || exitCode != 0 ? exitCode : 1;
}

// Lets an AutoPilot play the run while the log goes to standard output, then prints the pilot's
// steps and a report read back from the data folder. Returns 0 only when the pilot got through.
int PlayUnattended(Application& app, const Settings& settings, const PlayerPolicy& policy,
                   std::uint64_t seed, double seconds) {
  Services& services = app.engine().services();
  if (std::shared_ptr<WebClient> web = services.Shared<WebClient>()) {
    // The wrapper's wait covers one connect and one read, 5 + 10 = 15 seconds with the defaults.
    // It takes the web client's place before the pilot runs; without a web client nothing is
    // provided.
    const double wait = settings.Get<double>("web.connectTimeoutSeconds", 5) +
                        settings.Get<double>("web.readTimeoutSeconds", 10);
    services.Provide<WebClient>(std::make_shared<SettledWebClient>(web, wait));
  }
  app.engine().log().SetSink([](const LogEntry& entry) { std::cout << Log::Format(entry) << '\n'; },
                             true);
  // The simulator's session 0 of a run with this seed.
  AutoPilot pilot(app, policy, EconomySimulator::SessionSeed(seed, 0));
  const bool through = pilot.Run(seconds);
  app.engine().log().SetSink(nullptr);
  // A run that did not get through was either cut by the limit or stopped by an error. Game time
  // is in milliseconds, so a limit of 1.5 seconds counts as reached at 1500.
  if (!through && pilot.Result().gameMs >= std::llround(seconds * 1000))
    std::cerr << "ringside play: the run was cut at " << seconds << " game seconds\n";
  else if (!through)
    std::cerr << "ringside play: the run did not get through: " << pilot.Result().error << '\n';
  std::cout << "\nThe run (seed " << seed << "):\n";
  for (const auto& step : pilot.Steps()) std::cout << "  " << step << '\n';
  PlayersReport report(PlayersReport::LevelCount(Application::ContentDir(settings)));
  report.AddFolder(app.dataDir());
  std::cout << '\n' << report.Document().Text();
  std::cout.flush();
  return through ? 0 : 1;
}

// Fifteen minutes, the limit when --seconds is not given.
constexpr double kNetworkMatchSeconds = 900;

// Returns 0 for text that is no port, so callers need no second flag; "0" itself is refused the
// same way.
int ParsePort(const std::string& text) {
  // Five digits at most keep std::stoi from overflowing, and the digit check stops the signs,
  // leading spaces and trailing text it would accept. "70000" passes here and fails the range
  // below.
  if (text.empty() || text.size() > 5 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  const int port = std::stoi(text);
  return port >= 1 && port <= 65535 ? port : 0;
}

// One network match between computer players, from the main menu to its end, in real time
// (the other machine runs in real time too). The log goes to the output; the last line
// that starts with "network match" is the match's.
int PlayNetworkUnattended(Application& app, NetworkPilot::Role role, const std::string& address,
                          double maxSeconds) {
  app.engine().log().SetSink(
      [](const LogEntry& entry) { std::cout << Log::Format(entry) << std::endl; }, true);
  app.Start();
  NetworkPilot pilot(role, address);
  Engine& engine = app.engine();
  const auto frame = std::chrono::duration<double>(1.0 / engine.config().frameRate);
  // The time the next frame is due. It advances by a fixed step from the last due time, not from
  // now, so after a slow frame the following sleeps are shorter or return at once and the average
  // rate holds. At 60 frames per second the step is about 16.7 ms.
  auto next = std::chrono::steady_clock::now();
  const double end = engine.unscaledTime() + maxSeconds;
  while (pilot.Act(engine) == NetworkPilot::State::Going && !app.IsQuit() &&
         engine.unscaledTime() < end) {
    engine.Frame();
    next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame);
    std::this_thread::sleep_until(next);
  }
  // Quit comes before the sink is removed, so lines logged while quitting are still printed, and
  // ahead of the match's result.
  app.Quit();
  app.engine().log().SetSink(nullptr);
  if (pilot.state() == NetworkPilot::State::Finished) {
    std::cout << pilot.result() << std::endl;
    return 0;
  }
  std::cerr << "ringside play: the network match did not end: "
            << (pilot.failure().empty() ? std::string("out of time") : pilot.failure()) << '\n';
  return 1;
}

// Start-up measurements: confirm the intro and quit as soon as the main menu shows.
int PlayUntilMenu(Application& app) {
  app.Start();
  const bool shown = RunToMainMenu(app.engine(), 60);
  app.Quit();
  if (!shown) std::cerr << "ringside play: the main menu did not show\n";
  return shown ? 0 : 1;
}

// Declares the options and the callback that acts on them. The callback runs during parsing, after
// this function has returned, so the values live in shared pointers it copies; options is held by
// reference and must outlive the parse.
void SetupPlay(CLI::App& root, CommonOptions& options) {
  auto* play = root.add_subcommand(
      "play",
      "play the game: on the terminal (an unattended run without one), or with --window in a "
      "window (on the terminal instead when no display is available)");
  auto automatic = std::make_shared<bool>(false);
  // 0 stands for "not given", which the check below keeps a user from entering.
  auto seconds = std::make_shared<double>(0.0);
  // -1 stands for "not given", so that 0 remains a seed one can ask for.
  auto seed = std::make_shared<std::int64_t>(-1);
  auto untilMenu = std::make_shared<bool>(false);
  auto window = std::make_shared<bool>(false);
  auto headless = std::make_shared<bool>(false);
  auto frames = std::make_shared<std::uint64_t>(0);
  auto showLog = std::make_shared<bool>(false);
  auto policyPath = std::make_shared<std::string>();
  play->add_flag("--auto", *automatic, "play a story run unattended and print the log");
  play->add_option("--seconds", *seconds,
                   "longest unattended run in game seconds (the policy's session and 1800 s more)")
      ->check(kAboveZero);
  play->add_option("--seed", *seed,
                   "unattended: the run's seed, as simulate's (default: engine.seed)")
      ->check(kNotNegative);
  play->add_option("--policy", *policyPath,
                   "unattended: the player policy (JSON); content/sim/default_policy.json");
  play->add_flag("--until-menu", *untilMenu,
                 "unattended: confirm the intro and quit once the main menu shows");
  play->add_flag("--window", *window,
                 "a window of 1280x720 (mouse, touch, keys, controllers); falls back to the "
                 "terminal without a display");
  play->add_flag("--headless", *headless,
                 "with --window: draw offscreen (SDL's offscreen driver), no display needed");
  play->add_option("--frames", *frames, "with --window: quit after drawing N frames");
  play->add_flag("--log", *showLog,
                 "show the game's log while playing: Tab on the terminal, standard output with "
                 "--window (it is always in the data folder's ringside.log)");
  auto host = std::make_shared<std::string>();
  auto join = std::make_shared<std::string>();
  // The port may be left out, so an empty string does not tell whether --host was there; the
  // callback asks the option's count instead.
  CLI::Option* hostOption =
      play->add_option("--host", *host,
                       "host a network game (on PORT, else the port setting): the game opens on "
                       "the host screen; with --auto, one match between computer players")
          ->expected(0, 1)
          ->type_name("[PORT]");
  CLI::Option* joinOption =
      play->add_option("--join", *join,
                       "join the network game at HOST[:PORT]: the game opens on the join screen "
                       "and joins it; with --auto, one match between computer players")
          ->type_name("HOST[:PORT]");
  // With both refused at parsing, the callback can take "not hosting" to mean joining wherever one
  // of the two is set.
  hostOption->excludes(joinOption);
  play->callback([&options, automatic, seconds, seed, untilMenu, policyPath, window, headless,
                  frames, host, join, hostOption, joinOption, showLog] {
    options.Run("play", [&] {
      Settings settings = options.LoadSettings(CommonOptions::Warnings::InTheGameLog);
      if (*showLog) settings.Set("maker.showLog", true);
      // Both ends must be a terminal: piping only the output, as in `ringside play | cat`, counts
      // as having none.
      const bool terminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
      const bool hosting = hostOption->count() > 0;
      const bool joining = joinOption->count() > 0;
      // Done ahead of the branches below, so the port holds for a match with --auto as well as for
      // the host screen. A bare --host leaves the setting alone.
      if (hosting && !host->empty()) {
        const int port = ParsePort(*host);
        if (port == 0) throw UsageError("--host: not a port (1 to 65535): " + *host);
        settings.Set("framework.networkPort", port);
      }
      // This match returns before the code for --until-menu, --window, --policy and --seed, so
      // those have no effect on it. framework.networkStart is not set here either: the pilot takes
      // the game from the main menu itself.
      if ((hosting || joining) && *automatic) {
        Device device;
        Application app(settings, options.DataDir(), device);
        const double longest = *seconds > 0 ? *seconds : kNetworkMatchSeconds;
        options.exitCode = WithStartupProblems(
            app, PlayNetworkUnattended(
                     app, hosting ? NetworkPilot::Role::Host : NetworkPilot::Role::Join, *join,
                     longest));
        return;
      }
      if (hosting || joining) {
        settings.Set("framework.networkStart", hosting ? "host" : "join");
        settings.Set("framework.joinAddress", *join);
      }
      // A window asked for plays for the player, not by itself.
      const bool unattended = !*untilMenu && (*automatic || (!terminal && !*window));
      PlayerPolicy policy;
      // The run's seed, not yet a session's: the settings below and the pilot in PlayUnattended
      // each derive session 0 from it, and so agree.
      const std::uint64_t runSeed = *seed >= 0 ? static_cast<std::uint64_t>(*seed)
                                               : settings.Get<std::uint32_t>("engine.seed", 1);
      if (unattended) {
        const std::string path =
            policyPath->empty() ? Application::ContentDir(settings) + "/sim/default_policy.json"
                                : *policyPath;
        try {
          policy = PlayerPolicy::LoadFile(path);
        } catch (const std::runtime_error& e) {
          throw UsageError(e.what());  // a policy that cannot be played
        }
        for (const std::string& w : policy.warnings) std::cerr << "ringside play: " << w << '\n';
        // Has to happen before the Application is built, as that is made from these settings.
        settings = EconomySimulator::SessionSettings(settings, policy,
                                                     EconomySimulator::SessionSeed(runSeed, 0));
      }
      // Declared before the Application, so it is destroyed after it.
      Device device;
      Application app(settings, options.DataDir(), device);
      if (*untilMenu) {
        options.exitCode = WithStartupProblems(app, PlayUntilMenu(app));
      } else if (*window &&
                 PlayWindowed("play", app, settings, device.backends().Shared<AdBackend>(),
                              *headless, *frames, options.exitCode)) {
        // PlayWindowed has already put the window's exit code here from within the condition.
        options.exitCode = WithStartupProblems(app, options.exitCode);
      } else if (*window && !terminal) {
        // This also catches --auto with --window: without a terminal, a failed window ends the
        // command and does not turn into an unattended run.
        options.exitCode = kExitFailure;  // no window and no terminal to play on instead
      } else if (unattended) {
        // A policy session of 600 seconds with 1800 of overtime gives 2400; --seconds 60 gives
        // just 60.
        const double longest =
            *seconds > 0 ? *seconds : policy.sessionSeconds + EconomySimulator::kOvertimeSeconds;
        options.exitCode =
            WithStartupProblems(app, PlayUnattended(app, settings, policy, runSeed, longest));
      } else {
        TerminalHost host(app, device.backends().Shared<AdBackend>());
        options.exitCode = WithStartupProblems(app, host.Run());
      }
    });
  });
}

}  // namespace

RINGSIDE_SUBCOMMAND(play, SetupPlay)

}  // namespace ringside
