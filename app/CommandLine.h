#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "UsageError.h"
#include "platform/engine/Settings.h"

namespace ringside {

// How every command ends (README.md lists them): 0 done, 1 a failure, 2 a usage error.
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// Options every subcommand shares.
struct CommonOptions {
  std::string dataDir;       // empty: the user's data folder
  std::string settingsPath;  // empty: content/settings.json
  bool dataTemp = false;     // a fresh temporary data folder, removed at exit (tests)
  int exitCode = 0;

  // Where the settings file's warnings go: the game's own log (a command that shows it)
  // or stderr.
  enum class Warnings { OnStderr, InTheGameLog };
  // Throws a UsageError naming the file.
  Settings LoadSettings(Warnings warnings = Warnings::OnStderr) const;
  // A subcommand's work: an exception ends it with one line "ringside COMMAND: what" and
  // the usage status for a UsageError, the failure status for any other.
  void Run(const char* command, const std::function<void()>& work);
  std::string DataDir();  // creates the temporary folder when asked for one
  CommonOptions();
  ~CommonOptions();

 private:
  std::unique_ptr<TempFolder> tempDir_;
};

// Subcommands register here from their own files: `ringside run`, `prefs`, `play`...
class CommandLine {
 public:
  using Setup = std::function<void(CLI::App& root, CommonOptions& options)>;
  static bool Register(Setup setup);
  static int Main(int argc, char** argv);

 private:
  static std::vector<Setup>& Setups();
};

// A value that must not be empty (a folder, a file, a key), a number above 0 (a length of
// time), a number that is not negative (a seed).
extern const CLI::Validator kNotEmpty;
extern const CLI::Validator kAboveZero;
extern const CLI::Validator kNotNegative;

std::string DefaultDataDir();
std::string DefaultSettingsPath();

}  // namespace ringside

#define RINGSIDE_SUBCOMMAND(id, fn)                                                             \
  namespace {                                                                                   \
  [[maybe_unused]] const bool ringside_subcommand_##id = ::ringside::CommandLine::Register(fn); \
  }
