// `ringside report [DIR...]`: the maker's report over players' data folders.
#include <filesystem>
#include <iostream>

#include "Application.h"
#include "CommandLine.h"
#include "platform/engine/AtomicFile.h"
#include "report/PlayersReport.h"

namespace ringside {
namespace {

// CLI11 writes the parsed values into these fields after SetupReport has returned, so the struct
// lives in a shared_ptr that the callback also holds.
struct ReportOptions {
  std::vector<std::string> dirs;
  std::vector<std::string> compare;
  bool json = false;
  bool csv = false;
  std::string html;
};

void SetupReport(CLI::App& root, CommonOptions& options) {
  auto* report = root.add_subcommand(
      "report", "level funnel, ads, balances and unlocks over players' data folders");
  auto o = std::make_shared<ReportOptions>();
  report->add_option("DIR", o->dirs,
                     "data folders, or folders holding data folders (default: the data folder)");
  report
      ->add_option("--compare", o->compare,
                   "two groups of players (folders of data folders), side by side")
      ->expected(2);
  report->add_flag("--json", o->json, "print the report as JSON");
  report->add_flag("--csv", o->csv, "print the report as CSV (table,row,column,value)");
  report->add_option("--html", o->html, "write the report as one self-contained HTML page");
  // Runs once parsing has filled the fields. `o` is captured by value to keep them alive;
  // `options` is a reference and has to outlive the command tree.
  report->callback([&options, o] {
    options.Run("report", [&] {
      const Settings settings = options.LoadSettings();
      const int levels = PlayersReport::LevelCount(Application::ContentDir(settings));
      const auto skipped = [](const std::string& line) {
        std::cerr << "ringside report: " << line << '\n';
      };
      // One group of players per entry: the DIRs, or each folder of --compare.
      std::vector<std::pair<std::string, std::vector<std::string>>> groups;
      // `report a b` merges both folders into the one group "players", while `--compare x/a x/b`
      // makes two groups, "a" and "b". With --compare given, the DIRs are not read.
      for (const std::string& dir : o->compare)
        groups.push_back({std::filesystem::path(dir).filename().string(), {dir}});
      if (groups.empty())
        groups.push_back(
            {"players", o->dirs.empty() ? std::vector<std::string>{options.DataDir()} : o->dirs});
      std::vector<std::pair<std::string, ReportDocument>> docs;
      for (const auto& [name, dirs] : groups) {
        // A fresh PlayersReport for each group keeps one group's players out of the other's
        // figures.
        PlayersReport players(levels, skipped);
        for (const std::string& dir : dirs) players.AddPath(dir);
        // A group without players ends the command before any report is written, even when the
        // other group had some: a comparison needs both sides.
        if (players.players() == 0) {
          std::cerr << "ringside report: no data folder could be read"
                    << (groups.size() > 1 ? " in " + dirs.front() : std::string()) << '\n';
          options.exitCode = 1;
          return;
        }
        docs.emplace_back(name, players.Document());
      }
      const ReportDocument doc =
          docs.size() == 1 ? docs.front().second : ReportDocument::SideBySide(docs);
      // The page comes on top of the printed report and ahead of it: a failed write throws here,
      // while stdout is still empty.
      if (!o->html.empty())
        if (std::string error = AtomicFile::Write(o->html, doc.Html(ReportDocument::ReadChartJs()));
            !error.empty())
          throw std::runtime_error(error);
      // --json wins when --csv is given too.
      if (o->json)
        std::cout << doc.Json().dump(2) << '\n';
      else if (o->csv)
        std::cout << doc.Csv();
      else
        std::cout << doc.Text();
    });
  });
}

}  // namespace

RINGSIDE_SUBCOMMAND(report, SetupReport)

}  // namespace ringside
