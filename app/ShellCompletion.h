#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace ringside {

// A bash completion script for a command line, written from its own definitions (its
// commands, their options and what each option's value is), so that what the shell
// offers is what the program accepts. Zsh reads the same script through bashcompinit.
//
// An option's value completes as folders when its type names a folder ("FOLDER", "DIR"),
// as one of its words when a validator lists them ("{bash,zsh}"), not at all when it is a
// number, and as files otherwise; an operand named FILE completes as files.
class ShellCompletion {
 public:
  static std::string Bash(const CLI::App& root);
};

}  // namespace ringside
