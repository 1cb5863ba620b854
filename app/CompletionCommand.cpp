// `ringside completion [bash|zsh]`: the shell completion script, from the command line's own
// definitions.
#include <iostream>

#include "CommandLine.h"
#include "ShellCompletion.h"

namespace ringside {
namespace {

void SetupCompletion(CLI::App& root, CommonOptions&) {
  auto* completion = root.add_subcommand(
      "completion",
      "print the shell's completion script: source <(ringside completion) in bash; in zsh, "
      "ringside completion zsh as _ringside in a folder of $fpath");
  auto shell = std::make_shared<std::string>("bash");
  completion->add_option("SHELL", *shell, "bash (the default) or zsh")
      ->check(CLI::IsMember({"bash", "zsh"}));
  completion->callback([&root, shell] {
    // Zsh runs the bash script through its bash emulation.
    if (*shell == "zsh")
      std::cout << "#compdef " << root.get_name() << "\n"
                << "autoload -U +X bashcompinit && bashcompinit\n";
    std::cout << ShellCompletion::Bash(root);
    // Autoloaded from $fpath by a first completion: that completion gets its answer too.
    if (*shell == "zsh")
      std::cout << "[[ ${zsh_eval_context[-1]-} == loadautofunc ]] && _bash_complete -F _"
                << root.get_name() << "\n";
  });
}

}  // namespace

RINGSIDE_SUBCOMMAND(completion, SetupCompletion)

}  // namespace ringside
