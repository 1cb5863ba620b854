/*
 * Turns a CLI11 command tree into the text of a bash completion script. Tables walks the tree once
 * and fills the bodies of four associative arrays, keyed by the command path as typed ("prog
 * sub"); Bash() prints them, followed by shell functions that rebuild the same path from the typed
 * words and look it up. The kinds (dir, file, none, words:...) are the contract between the two
 * halves: a new kind needs a case in the generated script as well.
 */
#include "ShellCompletion.h"

#include <sstream>
#include <vector>

namespace ringside {
namespace {

bool Contains(const std::string& text, const char* word) {
  return text.find(word) != std::string::npos;
}

// How a value of this type completes: "dir", "file", "none" or "words:A B C".
std::string ValueKind(const std::string& type) {
  // Tried first, so that a number limited to a list offers its words. In "TEXT:{bash,zsh}" the
  // braces are at 5 and 14, so the 8 characters from 6 give "words:bash zsh". Without a '{', the
  // search for '}' starts at npos and fails too.
  if (const auto open = type.find('{'), close = type.find('}', open);
      open != std::string::npos && close != std::string::npos) {
    std::string words = type.substr(open + 1, close - open - 1);
    for (char& c : words)
      if (c == ',') c = ' ';
    return "words:" + words;
  }
  if (Contains(type, "FOLDER") || Contains(type, "DIR")) return "dir";
  // Only the start is compared, because CLI11 appends a validator's description after the type's
  // name.
  if (type.starts_with("INT") || type.starts_with("UINT") || type.starts_with("FLOAT") ||
      type.starts_with("NUMBER"))
    return "none";
  return "file";
}

// An operand completes by its name (FILE, DIR) or its words; others (a KEY) not at all.
std::string OperandKind(const std::string& name, const std::string& type) {
  if (Contains(name, "FILE")) return "file";
  if (Contains(name, "DIR") || Contains(name, "FOLDER")) return "dir";
  // Only a word list is taken over from the type: ValueKind falls back to "file", which would
  // offer files for an operand such as a KEY.
  const std::string kind = ValueKind(type);
  return kind.starts_with("words:") ? kind : "none";
}

// One line of an associative array: ['KEY']='VALUE' (the words are the program's own, so
// they hold no quote).
std::string Entry(const std::string& key, const std::string& value) {
  return "  ['" + key + "']='" + value + "'\n";
}

// Each string is the inside of one bash array, grown by Entry lines while Add walks the tree.
struct Tables {
  std::string commands, options, values, operands;

  // Recurses into each visible command with its name added to the path; a hidden command is left
  // out with everything below it. Subcommands write their entries before their parent does, which
  // is harmless as the arrays are looked up by key.
  void Add(const CLI::App& app, const std::string& path) {
    std::string names;
    for (const CLI::App* sub : app.get_subcommands([](const CLI::App* s) {
           return !s->get_group().empty();  // a command without a group is hidden
         })) {
      names += (names.empty() ? "" : " ") + sub->get_name();
      Add(*sub, path + " " + sub->get_name());
    }
    if (!names.empty()) commands += Entry(path, names);
    std::string flags;
    for (const CLI::Option* option : app.get_options()) {
      if (!option->nonpositional()) {
        // The first operand that takes a value decides for the whole command. The search includes
        // the quotes and brackets, so the entry of "prog run all" is not mistaken for that of
        // "prog run".
        if (option->get_items_expected_max() > 0 && operands.find("['" + path + "']") == npos)
          operands += Entry(path, OperandKind(option->get_name(true), option->get_type_name()));
        continue;
      }
      if (option->get_group().empty()) continue;  // hidden
      const bool takesValue = option->get_items_expected_max() > 0;
      for (const std::string& name : option->get_snames()) flags += " -" + name;
      for (const std::string& name : option->get_lnames()) {
        flags += " --" + name;
        if (takesValue) values += Entry(path + " --" + name, ValueKind(option->get_type_name()));
      }
    }
    // Drops the leading space; substr(1) on an empty string would throw, hence the test.
    options += Entry(path, flags.empty() ? flags : flags.substr(1));
  }

  // The options of the program itself that a command takes too: all but help and version.
  static std::string Shared(const CLI::App& root) {
    // The script adds these to the options of each command, but not to the program's own, whose
    // entry already lists them.
    std::string names;
    for (const CLI::Option* option : root.get_options())
      for (const std::string& name : option->get_lnames())
        if (name != "help" && name != "version" && !option->get_group().empty())
          names += (names.empty() ? "--" : " --") + name;
    return names;
  }

  static constexpr std::size_t npos = std::string::npos;
};

}  // namespace

// The root's name becomes part of shell variable names, so it has to be valid in one. In `prog run
// --data x`, "run" extends the path to "prog run"; "--data" is looked up as "prog run --data",
// then as "prog --data", and if either has a kind the word after it is skipped as its value.
std::string ShellCompletion::Bash(const CLI::App& root) {
  const std::string program = root.get_name();
  const std::string fn = "_" + program;
  Tables tables;
  tables.Add(root, program);
  std::ostringstream out;
  out << "# bash completion for " << program << ", made by `" << program
      << " completion` from its own command line.\n"
      << "# The commands under each command, the options of each, how an option's value\n"
      << "# completes, and its operand.\n"
      << "declare -gA " << fn << "_commands=(\n"
      << tables.commands << ")\n"
      << "declare -gA " << fn << "_options=(\n"
      << tables.options << ")\n"
      << "declare -gA " << fn << "_values=(\n"
      << tables.values << ")\n"
      << "declare -gA " << fn << "_operands=(\n"
      << tables.operands << ")\n\n";
  // Kinds: dir, file, none (a number), words:A B C. A word that is no option's value is
  // one of the commands under this one, else its operand, else one of its options.
  out << fn << "_complete() {\n"
      << "  local kind=$1 cur=$2 IFS=$'\\n'\n"
      << "  case $kind in\n"
      << "    dir | file)\n"
      << "      if declare -F _filedir >/dev/null; then\n"
      << "        if [[ $kind == dir ]]; then _filedir -d; else _filedir; fi\n"
      << "      else\n"
      << "        compopt -o filenames 2>/dev/null\n"
      << "        COMPREPLY=($(compgen \"-${kind:0:1}\" -- \"$cur\"))\n"
      << "      fi ;;\n"
      << "    words:*) COMPREPLY=($(compgen -W \"${kind#words:}\" -- \"$cur\")) ;;\n"
      << "    none) COMPREPLY=() ;;\n"
      << "  esac\n"
      << "}\n\n"
      << fn << "() {\n"
      << "  local cur=${COMP_WORDS[COMP_CWORD]} path=" << program << " word kind= i\n"
      << "  COMPREPLY=()\n"
      << "  # The commands typed so far, past the options and their values.\n"
      << "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
      << "    word=${COMP_WORDS[i]}\n"
      << "    if [[ $word == -* ]]; then\n"
      << "      [[ -n ${" << fn << "_values[\"$path $word\"]-${" << fn << "_values[\"" << program
      << " $word\"]-}} ]] && ((i++))\n"
      << "    elif [[ \" ${" << fn << "_commands[$path]-} \" == *\" $word \"* ]]; then\n"
      << "      path+=\" $word\"\n"
      << "    fi\n"
      << "  done\n"
      << "  word=${COMP_WORDS[COMP_CWORD - 1]}\n"
      << "  if ((COMP_CWORD > 1)) && [[ $word == -* ]]; then\n"
      << "    kind=${" << fn << "_values[\"$path $word\"]-${" << fn << "_values[\"" << program
      << " $word\"]-}}\n"
      << "  fi\n"
      << "  if [[ -n $kind ]]; then\n"
      << "    " << fn << "_complete \"$kind\" \"$cur\"\n"
      << "  elif [[ $cur != -* && -n ${" << fn << "_commands[$path]-} ]]; then\n"
      << "    COMPREPLY=($(compgen -W \"${" << fn << "_commands[$path]}\" -- \"$cur\"))\n"
      << "  elif [[ $cur != -* && -n ${" << fn << "_operands[$path]-} ]]; then\n"
      << "    " << fn << "_complete \"${" << fn << "_operands[$path]}\" \"$cur\"\n"
      << "  else\n"
      << "    local options=\"${" << fn << "_options[$path]}\"\n"
      << "    [[ $path != " << program << " ]] && options+=\" " << tables.Shared(root) << "\"\n"
      << "    COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
      << "  fi\n"
      << "}\n\n"
      << "complete -F " << fn << " " << program << "\n";
  return out.str();
}

}  // namespace ringside
