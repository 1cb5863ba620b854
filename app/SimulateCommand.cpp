// `ringside simulate`: the economy simulator over many headless player sessions.
#include <fmt/format.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <thread>

#include "Application.h"
#include "CommandLine.h"
#include "sim/EconomySimulator.h"

namespace ringside {
namespace {

struct SimulateOptions {
  int sessions = 100;
  std::uint64_t seed = 1;
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::string policy;
  bool json = false;
};

void DrawProgress(int done, int total) {
  const int width = 40;
  const int filled = total > 0 ? done * width / total : width;
  std::fprintf(stderr, "\r[%s%s] %d/%d", std::string(static_cast<std::size_t>(filled), '#').c_str(),
               std::string(static_cast<std::size_t>(width - filled), ' ').c_str(), done, total);
  if (done >= total) std::fputc('\n', stderr);
  std::fflush(stderr);
}

void SetupSimulate(CLI::App& root, CommonOptions& options) {
  auto* sim = root.add_subcommand("simulate", "play many headless sessions and sum the economy");
  auto o = std::make_shared<SimulateOptions>();
  sim->add_option("--sessions", o->sessions, "number of sessions")->check(CLI::Range(1, 10000000));
  sim->add_option("--seed", o->seed, "seed of the run");
  sim->add_option("--jobs", o->jobs, "sessions played at a time")->check(CLI::Range(1, 256));
  sim->add_option("--policy", o->policy, "player policy (JSON); content/sim/default_policy.json");
  sim->add_flag("--json", o->json, "print JSON for tools");
  sim->callback([&options, o] {
    try {
      Settings settings = options.LoadSettings();
      const std::string policyPath =
          o->policy.empty() ? Application::ContentDir(settings) + "/sim/default_policy.json"
                            : o->policy;
      EconomySimulator simulator(settings, PlayerPolicy::LoadFile(policyPath));
      const bool bar = isatty(STDERR_FILENO);
      SimulationReport report =
          simulator.Run(o->sessions, o->seed, o->jobs, bar ? DrawProgress : nullptr);
      if (o->json) {
        std::cout << report.Json().dump(2) << '\n';
      } else {
        std::cout << report.Table();
        std::cout << fmt::format(
            "{:.1f} wall seconds on {} threads: {:.0f} game seconds per wall second per thread\n",
            report.wallSeconds, o->jobs,
            report.gameSeconds / report.wallSeconds / std::min(o->jobs, o->sessions));
      }
      if (!o->json) std::cerr.flush();
      options.exitCode = report.errors.empty() ? 0 : 1;
    } catch (const std::exception& e) {
      std::cerr << "ringside simulate: " << e.what() << '\n';
      options.exitCode = 2;
    }
  });
}

}  // namespace

RINGSIDE_SUBCOMMAND(simulate, SetupSimulate)

}  // namespace ringside
