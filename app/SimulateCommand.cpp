// `ringside simulate`: the economy simulator over many sessions of the real game.
#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>

#include "Application.h"
#include "CommandLine.h"
#include "platform/engine/AtomicFile.h"
#include "platform/engine/ContentValues.h"
#include "platform/engine/JsonReader.h"
#include "sim/ClusterRun.h"
#include "sim/CoreShare.h"
#include "sim/EconomySimulator.h"
#include "sim/MpiJob.h"
#include "sim/SimulationDocument.h"

namespace ringside {
namespace {

// Filled by CLI11 and shared with the callback. Values outside the accepted range stand for "not
// given": 0 jobs, session -1, and kill rank -1, as ranks count from 0.
struct SimulateOptions {
  std::int64_t sessions = 100;
  std::uint64_t seed = 1;
  int jobs = 0;  // unset: this rank's share of the cores it may run on
  std::string policy;
  std::vector<std::string> compare;
  std::string sweep;
  bool json = false;
  bool csv = false;
  std::string html;
  bool progress = false;
  double rankTimeout = 120;
  int killRank = -1;
  std::int64_t session = -1;
  bool log = false;
};

// Redraws one line through '\r'. Multiplying before dividing keeps the integer steps: 25 of 100
// gives 25 * 40 / 100 = 10 marks and 30 spaces. An empty run draws a full bar. `done` must not
// pass `total`, or the count of spaces would go negative.
void DrawProgress(std::int64_t done, std::int64_t total) {
  const int width = 40;
  const auto filled = static_cast<int>(total > 0 ? done * width / total : width);
  std::fprintf(stderr, "\r[%s%s] %lld/%lld",
               std::string(static_cast<std::size_t>(filled), '#').c_str(),
               std::string(static_cast<std::size_t>(width - filled), ' ').c_str(),
               static_cast<long long>(done), static_cast<long long>(total));
  // The line is ended only with the last session, so that what is printed next starts on its own
  // line.
  if (done >= total) std::fputc('\n', stderr);
  std::fflush(stderr);
}

// A missing file and malformed JSON both become a UsageError, so they end with the usage status
// and not the failure one.
nlohmann::json ReadJson(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw UsageError("cannot read " + path);
  try {
    return JsonReader::Parse(in, path);
  } catch (const JsonError& e) {
    throw UsageError(e.what());
  }
}

// One policy of the run, with the name it is shown under.
struct NamedPolicy {
  std::string name;
  PlayerPolicy policy;
};

// Warnings are shown once, by rank 0 of a cluster run.
PlayerPolicy Checked(const nlohmann::json& doc, const std::string& name, const Settings& settings,
                     bool warn) {
  // The policy is checked against the economy of the content folder in use. `warn` silences only
  // the printing; the check itself runs on each rank that calls this.
  ContentValues values(Application::ContentDir(settings), nullptr);
  const nlohmann::json economy = values.Document("economy");
  PlayerPolicy policy;
  try {
    policy = PlayerPolicy::FromJson(doc);
    policy.CheckEconomy(economy);
  } catch (const std::runtime_error& e) {
    throw UsageError(e.what());  // a policy that cannot be played
  }
  if (warn)
    for (const std::string& w : policy.warnings)
      std::cerr << "ringside simulate: " << name << ": " << w << '\n';
  return policy;
}

// "--sweep videoWatchProbability=0.1,0.3" or "--sweep economy.videoTiers.coins.2=400,800".
std::vector<NamedPolicy> Sweep(const nlohmann::json& base, const std::string& spec,
                               const Settings& settings, bool warn) {
  const std::size_t eq = spec.find('=');
  // Position 0 is refused too, as it would leave an empty key.
  if (eq == std::string::npos || eq == 0)
    throw UsageError("--sweep takes KEY=VALUE,VALUE...: " + spec);
  const std::string key = spec.substr(0, eq);
  std::vector<NamedPolicy> out;
  std::string rest = spec.substr(eq + 1);
  // For "0.1,0.3" the first turn takes "0.1" and leaves "0.3"; the second finds no comma, takes
  // the rest and empties it, which ends the loop. A trailing comma therefore adds no extra policy.
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    const std::string text = rest.substr(0, comma);
    rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
    // Text that is no JSON is kept as a string: 0.3 becomes a number, true a boolean and abc the
    // string "abc".
    nlohmann::json value = JsonReader::TryParse(text).value_or(text);
    // Each value starts from a new copy of the base, so the policies differ from it in this one
    // key.
    nlohmann::json doc = base;
    // What follows "economy." stays one flat key, dots included: economy.videoTiers.coins.2 sets
    // "videoTiers.coins.2" inside the "economy" object.
    if (key.rfind("economy.", 0) == 0)
      doc["economy"][key.substr(8)] = value;
    else
      doc[key] = value;
    out.push_back({key + "=" + text, Checked(doc, key + "=" + text, settings, warn)});
  }
  return out;
}

// Under a launcher, what the ranks play on, on stderr: rank 0 says how many threads each
// rank has; a rank with more threads than cores, or on a node whose ranks may run on only
// some of its cores (Open MPI binds one or two ranks to one core each by default), says so.
void SayThreads(MpiJob& job, int jobs, const CoreShare::Mask& mine,
                const std::vector<CoreShare::Mask>& node) {
  // A gather needs every rank to take part, so it stays ahead of the return that leaves the
  // summary to rank 0.
  const std::vector<int> all = job.Gather(jobs);
  const int cores = CoreShare::Count(mine);
  const std::string me = job.Name(job.rank());
  if (jobs > cores)
    std::cerr << fmt::format(
        "ringside simulate: {}: {} threads on {} core{}: bind the rank to more cores "
        "(mpirun --bind-to none, or --map-by slot:PE={})\n",
        me, jobs, cores, cores == 1 ? "" : "s", jobs);
  // The union of the masks: a core open to two ranks counts once, where adding up their counts
  // would count it twice.
  CoreShare::Mask used(mine.size(), 0);
  for (const CoreShare::Mask& m : node)
    for (std::size_t w = 0; w < used.size() && w < m.size(); ++w) used[w] |= m[w];
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  // Said once per node, by Open MPI's first rank there.
  const char* localRank = std::getenv("OMPI_COMM_WORLD_LOCAL_RANK");
  // Where the launcher does not set this variable the pointer is null and the message is left out.
  // A failed sysconf gives -1, which is not above the count either.
  if (localRank && std::string(localRank) == "0" && online > CoreShare::Count(used))
    std::cerr << fmt::format(
        "ringside simulate: the ranks on {} may run on {} of its {} cores (mpirun --bind-to "
        "none gives them all)\n",
        job.host(job.rank()), CoreShare::Count(used), online);
  if (job.rank() != 0) return;
  // Ordered by falling thread count, so the summary names the largest ranks first.
  std::map<int, int, std::greater<>> ranksOf;  // threads -> ranks with that many
  int threads = 0;
  for (int t : all) {
    ++ranksOf[t];
    threads += t;
  }
  const auto plural = [](int n, const char* what) {
    return fmt::format("{} {}{}", n, what, n == 1 ? "" : "s");
  };
  // Two ranks with 4 threads read "2 ranks of 4 threads each (8 in all)"; ranks with 8, 8 and 4
  // read "3 ranks: 2 of 8 threads, 1 of 4 threads (20 in all)".
  std::string line = plural(job.size(), "rank");
  if (ranksOf.size() == 1) {
    line += fmt::format(" of {}{}", plural(all.front(), "thread"), job.size() > 1 ? " each" : "");
  } else {
    const char* sep = ": ";
    for (const auto& [t, ranks] : ranksOf) {
      line += fmt::format("{}{} of {}", sep, ranks, plural(t, "thread"));
      sep = ", ";
    }
  }
  std::cerr << fmt::format("ringside simulate: {} ({} in all)\n", line, threads);
}

// One session of the run, alone: its steps, its report and, with --log, its engine's log.
int ReplaySession(const SimulateOptions& o, const Settings& settings, const NamedPolicy& p) {
  EconomySimulator simulator(settings, p.policy);
  // Stays an empty function without --log.
  std::function<void(const LogEntry&)> log;
  if (o.log) log = [](const LogEntry& entry) { std::cout << Log::Format(entry) << '\n'; };
  const SessionResult result = simulator.RunSession(o.seed, o.session, log);
  SimulationTotals totals;
  totals.Add(result, o.session);
  const ReportDocument doc = SimulationDocument::Build(totals, p.policy, o.seed);
  if (o.json) {
    std::cout << doc.Json().dump(2) << '\n';
  } else if (o.csv) {
    std::cout << doc.Csv();
  } else {
    std::cout << fmt::format("{}The session {} of seed {}:\n", o.log ? "\n" : "", o.session,
                             o.seed);
    for (const std::string& step : result.steps) std::cout << "  " << step << '\n';
    std::cout << '\n' << doc.Text();
  }
  // A session that ended in an error still has its report printed above; the error goes to stderr
  // and into the exit status.
  if (!result.error.empty())
    std::cerr << fmt::format("ringside simulate: session {}: {}\n", o.session, result.error);
  return result.error.empty() ? 0 : kExitFailure;
}

// One run: the policies, the sessions over the ranks and threads, the report.
void Simulate(CommonOptions& options, const SimulateOptions* o, std::unique_ptr<MpiJob>& job) {
  // The job belongs to the caller, so it outlives an exception thrown from here and can still be
  // aborted. It is made first, so that a failure in the settings or policies below is already
  // handled as one rank's failure.
  job = std::make_unique<MpiJob>();
  const bool leader = job->rank() == 0;
  Settings settings = options.LoadSettings();
  const std::string defaultPolicy = Application::ContentDir(settings) + "/sim/default_policy.json";
  std::vector<NamedPolicy> policies;
  // --compare comes before --sweep, and --sweep varies the --policy file or the default one. Each
  // branch runs on every rank, as each plays with its own copy of the policies.
  if (!o->compare.empty()) {
    for (const std::string& path : o->compare)
      policies.push_back({std::filesystem::path(path).stem().string(),
                          Checked(ReadJson(path), path, settings, leader)});
  } else {
    const std::string path = o->policy.empty() ? defaultPolicy : o->policy;
    if (!o->sweep.empty())
      policies = Sweep(ReadJson(path), o->sweep, settings, leader);
    else
      policies.push_back({std::filesystem::path(path).stem().string(),
                          Checked(ReadJson(path), path, settings, leader)});
  }
  // A replay is one session and nothing to share out: rank 0 plays it and the others return. The
  // front policy is the only one, because --session excludes both --compare and --sweep.
  if (o->session >= 0) {
    if (leader) options.exitCode = ReplaySession(*o, settings, policies.front());
    return;
  }
  // Each rank's share of its cores, among the ranks of its node that may run on them.
  const CoreShare::Mask mine = CoreShare::Affinity();
  // Called even when --jobs makes the result unnecessary for the thread count, since SayThreads
  // needs the masks as well.
  const std::vector<CoreShare::Mask> node = job->GatherOnNode(mine);
  const int jobs = o->jobs > 0 ? o->jobs : CoreShare::Threads(mine, node);
  if (MpiJob::Launched()) SayThreads(*job, jobs, mine, node);
  const bool bar = leader && (o->progress || isatty(STDERR_FILENO));
  ClusterRun cluster(*job, {o->rankTimeout, o->killRank});
  std::vector<std::pair<std::string, ReportDocument>> docs;
  bool failed = false;
  double gameSeconds = 0, wallSeconds = 0, cpuSeconds = 0;
  int threads = 1;
  // Each policy gets the same seed and number of sessions, so differences between the columns come
  // from the policies.
  for (const NamedPolicy& p : policies) {
    EconomySimulator simulator(settings, p.policy);
    const auto start = std::chrono::steady_clock::now();
    const ClusterRun::Result run =
        cluster.Run(simulator, o->sessions, o->seed, jobs, bar ? DrawProgress : nullptr);
    // The clock covers the playing but not the building of the report. Times add up over the
    // policies, while `threads` keeps the largest count, as the policies run one after another.
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    gameSeconds += static_cast<double>(run.totals.gameMs) / 1000;
    cpuSeconds += run.cpuSeconds;
    threads = std::max(threads, run.threads);
    failed = failed || run.totals.failedSessions > 0;
    docs.emplace_back(p.name, SimulationDocument::Build(run.totals, p.policy, o->seed));
  }
  // Must stay below the loop: the other ranks have to play their part of every policy before they
  // leave.
  if (!leader) return;  // rank 0 prints the whole run
  const ReportDocument doc =
      docs.size() == 1 ? docs.front().second : ReportDocument::SideBySide(docs);
  // Written before anything is printed, so a failed write throws while stdout is still empty.
  if (!o->html.empty()) {
    if (std::string error = AtomicFile::Write(o->html, doc.Html(ReportDocument::ReadChartJs()));
        !error.empty())
      throw std::runtime_error(error);
  }
  if (o->json) {
    std::cout << doc.Json().dump(2) << '\n';
  } else if (o->csv) {
    std::cout << doc.Csv();
  } else {
    std::cout << doc.Text();
    const std::string processes =
        job->size() > 1 ? fmt::format(" of {} processes", job->size()) : "";
    // For 7200 game seconds in 4 wall seconds on 8 threads and 30 CPU seconds, the rates are 7200
    // / 4 / 8 = 225 and 7200 / 30 = 240. The lower bound of 1e-9 avoids dividing by zero.
    std::cout << fmt::format(
        "\n{:.1f} wall seconds on {} threads{}: {:.0f} game seconds per wall second per "
        "thread, {:.0f} per CPU second\n",
        wallSeconds, threads, processes, gameSeconds / std::max(wallSeconds, 1e-9) / threads,
        gameSeconds / std::max(cpuSeconds, 1e-9));
  }
  // Failed sessions do not hold back the report; they show in the exit status.
  options.exitCode = failed ? kExitFailure : 0;
}

void SetupSimulate(CLI::App& root, CommonOptions& options) {
  auto* sim =
      root.add_subcommand("simulate", "play many sessions of the real game and sum the economy");
  auto o = std::make_shared<SimulateOptions>();
  // The option itself is kept because the callback has to tell a given --sessions from the default
  // of 100.
  auto* sessions = sim->add_option("--sessions", o->sessions, "number of sessions (100)")
                       ->check(CLI::Range(1, 100000000));
  // The upper bound is the last index of the longest run --sessions accepts.
  auto* session =
      sim->add_option("--session", o->session,
                      "play only this session of the run (its index, from 0), with its steps")
          ->check(CLI::Range(std::int64_t{0}, std::int64_t{100000000 - 1}));
  sim->add_flag("--log", o->log, "with --session: print the session's log as it plays")
      ->needs(session);
  sim->add_option("--seed", o->seed, "seed of the run (1)")->check(kNotNegative);
  sim->add_option("--jobs", o->jobs,
                  "sessions played at a time (one per core this process may run on; under MPI "
                  "the cores shared among the ranks of a node)")
      ->check(CLI::Range(1, 256));
  sim->add_option("--policy", o->policy, "player policy (JSON); content/sim/default_policy.json");
  sim->add_option("--compare", o->compare, "two policies, side by side")
      ->expected(2)
      ->excludes(session);
  sim->add_option("--sweep", o->sweep, "KEY=V1,V2,...: the policy with each value, side by side")
      ->excludes(session);
  sim->add_flag("--json", o->json, "print the report as JSON");
  sim->add_flag("--csv", o->csv, "print the report as CSV (table,row,column,value)");
  sim->add_option("--html", o->html, "write the report as one self-contained HTML page");
  sim->add_flag("--progress", o->progress,
                "draw the progress bar even when stderr is no terminal (under mpirun)");
  sim->add_option("--rank-timeout", o->rankTimeout,
                  "under MPI: seconds without word from a rank before the run fails (120)")
      ->check(CLI::Range(1.0, 86400.0));
  // An empty group hides the option from the help, and shell completion skips such options too.
  sim->add_option("--kill-rank", o->killRank, "tests: this rank kills itself midway")->group("");
  sim->callback([&options, o, sessions] {
    // `--sessions 200 --session 250` is refused, but `--session 250` alone is accepted although
    // the default is 100. Thrown outside Run, so it is handled as an error of the command line.
    if (o->session >= 0 && sessions->count() > 0 && o->session >= o->sessions)
      throw CLI::ValidationError("--session", fmt::format("a run of {} sessions has no session {}",
                                                          o->sessions, o->session));
    // Declared outside the lambda so that the catch block can still reach the job after Simulate
    // has thrown.
    std::unique_ptr<MpiJob> job;
    options.Run("simulate", [&] {
      try {
        Simulate(options, o.get(), job);
      } catch (const std::exception& e) {
        if (job && job->size() > 1) {
          // The other ranks would wait for this one for ever: end them all, naming it.
          std::cerr << "ringside simulate: " << job->Name(job->rank()) << ": " << e.what() << '\n';
          // The cast picks the status a single process would end with: usage for a UsageError,
          // failure for anything else.
          job->Abort(dynamic_cast<const UsageError*>(&e) ? kExitUsage : kExitFailure);
        }
        // With one process, or when making the job itself failed, the exception simply goes on to
        // Run.
        throw;
      }
    });
  });
}

}  // namespace

RINGSIDE_SUBCOMMAND(simulate, SetupSimulate)

}  // namespace ringside
