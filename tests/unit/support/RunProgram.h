/*
 * Runs a child process to its end and hands back its wait status with the text it wrote to stdout
 * and stderr, passing that text through files, so heavy output can't fill a pipe and stall the
 * child.
 */
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace ringside::testing {

struct ProgramRun {
  int status = -1;  // as waitpid gives it
  std::string out;
  std::string err;
  // Gives false for every code when the spawn failed, as the -1 left in `status` doesn't read as a
  // normal exit.
  bool Exited(int code) const { return WIFEXITED(status) && WEXITSTATUS(status) == code; }
};

// Runs a program to its end with stdout and stderr caught in files of `scratch`.
inline ProgramRun RunProgram(std::vector<std::string> args, const std::string& scratch) {
  const std::string outFile = scratch + "/program.out";
  const std::string errFile = scratch + "/program.err";
  // These pointers lead into the strings of `args`, so that vector must stay unchanged until the
  // spawn.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ProgramRun run;
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0)
    waitpid(pid, &run.status, 0);
  posix_spawn_file_actions_destroy(&files);
  auto read = [](const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  run.out = read(outFile);
  run.err = read(errFile);
  return run;
}

}  // namespace ringside::testing
