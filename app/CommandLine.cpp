#include "CommandLine.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "GameSettings.h"

namespace ringside {

std::vector<CommandLine::Setup>& CommandLine::Setups() {
  static std::vector<Setup> setups;
  return setups;
}

bool CommandLine::Register(Setup setup) {
  Setups().push_back(std::move(setup));
  return true;
}

std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return (std::filesystem::path(xdg) / "ringside").string();
  if (const char* home = std::getenv("HOME"); home && *home)
    return (std::filesystem::path(home) / ".local/share/ringside").string();
  return "ringside-data";
}

std::string DefaultSettingsPath() {
  namespace fs = std::filesystem;
  const fs::path settings = fs::path("content") / "settings.json";
  // Run from the source tree.
  if (fs::exists(settings)) return settings.string();
  // Beside the executable: the build folder links the source tree's content, an install
  // puts it under the prefix's share folder. No path of the build machine is kept.
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    const fs::path here = executable.parent_path();
    for (const fs::path& candidate :
         {here / settings, here / RINGSIDE_INSTALLED_CONTENT / "settings.json"})
      if (fs::exists(candidate)) return candidate.lexically_normal().string();
  }
  return settings.string();  // the error names the file it looked for
}

Settings CommonOptions::LoadSettings(Warnings warnings) const {
  Settings settings;
  try {
    settings = GameSettings::Load(settingsPath.empty() ? DefaultSettingsPath() : settingsPath);
  } catch (const std::runtime_error& e) {
    throw UsageError(e.what());
  }
  if (warnings == Warnings::OnStderr)
    for (const std::string& warning : settings.Warnings())
      std::cerr << "[warning] " << warning << '\n';
  return settings;
}

void CommonOptions::Run(const char* command, const std::function<void()>& work) {
  try {
    work();
  } catch (const UsageError& e) {
    std::cerr << "ringside " << command << ": " << e.what() << '\n';
    exitCode = kExitUsage;
  } catch (const std::exception& e) {
    std::cerr << "ringside " << command << ": " << e.what() << '\n';
    exitCode = kExitFailure;
  }
}

std::string CommonOptions::DataDir() {
  if (dataTemp) {
    if (!tempDir_) tempDir_ = std::make_unique<TempFolder>();
    return tempDir_->path();
  }
  return dataDir.empty() ? DefaultDataDir() : dataDir;
}

CommonOptions::CommonOptions() = default;
CommonOptions::~CommonOptions() = default;

// An empty folder or file name would quietly mean the default one.
const CLI::Validator kNotEmpty(
    [](std::string& value) { return value.empty() ? std::string("must not be empty") : ""; }, "");

// Text that is no number at all is left to the option's own reading, which names it.
const CLI::Validator kAboveZero(
    [](std::string& value) {
      char* end = nullptr;
      const double number = std::strtod(value.c_str(), &end);
      const bool read = !value.empty() && end == value.c_str() + value.size();
      return read && !(number > 0) ? std::string("must be above 0, not " + value) : "";
    },
    "");
const CLI::Validator kNotNegative(
    [](std::string& value) {
      return !value.empty() && value[0] == '-' ? std::string("must be 0 or more, not " + value)
                                               : "";
    },
    "");

namespace {

// The shared options each subcommand reads; the others do nothing there.
std::vector<std::string> GlobalOptionsOf(const std::string& subcommand) {
  if (subcommand == "prefs" || subcommand == "report") return {"--data", "--data-temp"};
  if (subcommand == "serve" || subcommand == "simulate") return {"--settings"};
  if (subcommand == "completion") return {};
  return {"--data", "--settings", "--data-temp"};
}

void SetFooter(CLI::App& app, const std::string& text) {
  app.footer(text);
  for (CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; })) SetFooter(*sub, text);
}

// Subcommand help (and that of its own subcommands) lists the shared options that work
// there, as a footer.
void DescribeGlobalOptions(CLI::App& root) {
  for (CLI::App* sub : root.get_subcommands([](CLI::App*) { return true; })) {
    if (GlobalOptionsOf(sub->get_name()).empty()) continue;
    std::string text =
        "Options of ringside that work here (before or after " + sub->get_name() + "):\n";
    for (const std::string& name : GlobalOptionsOf(sub->get_name())) {
      const CLI::Option* option = root.get_option(name);
      std::string left = "  " + name;
      if (option->get_type_size() != 0) left += " " + option->get_type_name();
      left.resize(std::max<std::size_t>(left.size() + 1, 30), ' ');
      text += left + option->get_description() + "\n";
    }
    SetFooter(*sub, text);
  }
}

// The end of `ringside --help`, which the man page is made from: where the game keeps
// things, what it reads from the environment, and what its exit codes mean.
constexpr const char* kRootFooter = R"(
Files:
  ~/.local/share/ringside/  the data folder (--data; $XDG_DATA_HOME/ringside/ when
                            that is set): the stored values (prefs.sqlite), the
                            analytics events, the ad statistics, the remote
                            configuration's cache, and the lock (ringside.lock) that
                            one process holds while it writes there
  content/settings.json  the settings (--settings), in content/ of the working folder,
                         else beside the program (PREFIX/share/games/ringside/content/
                         in an install), with the rest of the shipped content: scenes,
                         screen templates, pictures, feeds, the economy

Environment:
  NO_COLOR       when set and not empty, the terminal game draws without colours
  XDG_DATA_HOME  the folder that holds the data folder (default ~/.local/share)
  DISPLAY, WAYLAND_DISPLAY  the display that play --window opens its window on

Exit status:
  0              done
  1              the command ran and did not succeed: a script's failed expectation, a
                 key that is absent, a run that got stuck or met problems at start-up, a
                 data folder that is missing or in use
  2              a usage error, or the command could not start (settings or a file that
                 cannot be read, no window and no terminal)
)";

}  // namespace

int CommandLine::Main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (int attempt = 0; attempt < 2; ++attempt) {
    CLI::App root{"Ringside: the game layer of a one-on-one fighting game", "ringside"};
    root.set_version_flag("--version", "ringside " RINGSIDE_VERSION);
    CommonOptions options;
    CLI::Option* data =
        root.add_option("--data", options.dataDir,
                        "data folder (default $XDG_DATA_HOME/ringside or ~/.local/share/ringside)")
            ->type_name("FOLDER")
            ->check(kNotEmpty);
    root.add_option("--settings", options.settingsPath,
                    "settings file (default content/settings.json)")
        ->type_name("FILE")
        ->check(kNotEmpty);
    root.add_flag("--data-temp", options.dataTemp, "use a fresh temporary data folder")
        ->excludes(data);
    root.require_subcommand(0, 1);
    root.fallthrough();
    for (auto& setup : Setups()) setup(root, options);
    DescribeGlobalOptions(root);
    root.footer(kRootFooter);  // after the subcommands, which would copy it
    try {
      std::vector<std::string> reversed(args.rbegin(), args.rend());
      root.parse(reversed);
    } catch (const CLI::ExtrasError& e) {
      // Options of `play` without the word (`ringside --window`): the game is the default.
      if (attempt == 0 && root.get_subcommands().empty()) {
        args.insert(args.begin(), "play");
        continue;
      }
      root.exit(e);
      return kExitUsage;
    } catch (const CLI::ParseError& e) {
      // Help and version end well; every usage error ends as command-line tools do.
      const int code = root.exit(e);
      return code == static_cast<int>(CLI::ExitCodes::Success) ? 0 : kExitUsage;
    } catch (const UsageError& e) {
      std::cerr << "ringside: " << e.what() << '\n';
      return kExitUsage;
    } catch (const std::exception& e) {
      std::cerr << "ringside: " << e.what() << '\n';
      return kExitFailure;
    }
    if (!root.get_subcommands().empty()) return options.exitCode;
    // No subcommand: play the game.
    bool hasPlay = false;
    for (auto* sub : root.get_subcommands([](CLI::App*) { return true; }))
      if (sub->get_name() == "play") hasPlay = true;
    if (!hasPlay || attempt == 1) {
      std::cout << root.help();
      return 0;
    }
    args.push_back("play");
  }
  return 0;
}

}  // namespace ringside
