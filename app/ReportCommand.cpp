// `ringside report [DIR...]`: the maker's report over players' data folders.
#include <iostream>

#include "Application.h"
#include "CommandLine.h"
#include "platform/engine/AtomicFile.h"
#include "report/PlayersReport.h"

namespace ringside {
namespace {

struct ReportOptions {
  std::vector<std::string> dirs;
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
  report->add_flag("--json", o->json, "print the report as JSON");
  report->add_flag("--csv", o->csv, "print the report as CSV (table,row,column,value)");
  report->add_option("--html", o->html, "write the report as one self-contained HTML page");
  report->callback([&options, o] {
    try {
      const Settings settings = options.LoadSettings();
      PlayersReport players(
          PlayersReport::LevelCount(Application::ContentDir(settings)),
          [](const std::string& line) { std::cerr << "ringside report: " << line << '\n'; });
      const std::vector<std::string> dirs =
          o->dirs.empty() ? std::vector<std::string>{options.DataDir()} : o->dirs;
      for (const std::string& dir : dirs) players.AddPath(dir);
      if (players.players() == 0) {
        std::cerr << "ringside report: no data folder could be read\n";
        options.exitCode = 1;
        return;
      }
      const ReportDocument doc = players.Document();
      if (!o->html.empty())
        if (std::string error = AtomicFile::Write(o->html, doc.Html(ReportDocument::ReadChartJs()));
            !error.empty())
          throw std::runtime_error(error);
      if (o->json)
        std::cout << doc.Json().dump(2) << '\n';
      else if (o->csv)
        std::cout << doc.Csv();
      else
        std::cout << doc.Text();
    } catch (const std::exception& e) {
      std::cerr << "ringside report: " << e.what() << '\n';
      options.exitCode = 2;
    }
  });
}

}  // namespace

RINGSIDE_SUBCOMMAND(report, SetupReport)

}  // namespace ringside
