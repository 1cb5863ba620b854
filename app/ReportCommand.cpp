// `ringside report`: the maker's report of a data folder.
#include <iostream>

#include "CommandLine.h"
#include "MakerReport.h"

namespace ringside {
namespace {

void SetupReport(CLI::App& root, CommonOptions& options) {
  auto* report = root.add_subcommand("report", "level funnel, ad statistics, balance and unlocks");
  auto json = std::make_shared<bool>(false);
  report->add_flag("--json", *json, "print JSON for tools");
  report->callback([&options, json] {
    MakerReport r = MakerReport::Read(options.DataDir());
    if (*json)
      std::cout << r.Json().dump(2) << '\n';
    else
      std::cout << r.Table();
  });
}

}  // namespace

RINGSIDE_SUBCOMMAND(report, SetupReport)

}  // namespace ringside
