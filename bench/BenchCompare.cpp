/*
 * Reduces each of two benchmark JSON outputs to one set of figures per benchmark, then prints the
 * new run's figures with the old value and the ratio beside them. Matching goes by benchmark name
 * first and by figure name second, so both have to be spelled alike in the two runs. Benchmarks
 * found in the old run alone are listed last. If one of the files cannot be read, no table is
 * printed.
 */
#include "BenchCompare.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace ringside::bench {
namespace {

// Figure name ("cpu_time ns" or a counter's) -> value, per benchmark (its run name).
using Figures = std::map<std::string, std::map<std::string, double>>;

bool Read(const char* path, Figures& out) {
  std::ifstream in(path);
  // Parsing without exceptions makes a missing, empty or malformed file a discarded value, which
  // the next check reports.
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.contains("benchmarks")) {
    std::fprintf(stderr, "compare: %s is no benchmark output\n", path);
    return false;
  }
  // Counters sit beside these fields in the same JSON object, so a number under a key not listed
  // here is taken for a figure.
  static const std::set<std::string> kNotFigures = {"name",
                                                    "family_index",
                                                    "per_family_instance_index",
                                                    "run_name",
                                                    "run_type",
                                                    "repetitions",
                                                    "repetition_index",
                                                    "threads",
                                                    "iterations",
                                                    "real_time",
                                                    "cpu_time",
                                                    "time_unit",
                                                    "aggregate_name",
                                                    "aggregate_unit",
                                                    "error_occurred",
                                                    "error_message",
                                                    "label"};
  std::set<std::string> medians;  // benchmarks whose median stands for them
  for (const auto& run : doc["benchmarks"]) {
    const std::string name = run.value("run_name", run.value("name", ""));
    const bool aggregate = run.value("run_type", "") == "aggregate";
    if (aggregate && run.value("aggregate_name", "") != "median") continue;
    if (!aggregate && medians.count(name)) continue;
    if (aggregate) {
      medians.insert(name);
      // Repetitions listed before the median have already filled this entry. Clearing drops them,
      // and the set makes later ones skip: runs of 10, 12 and 11 followed by a median of 11 leave
      // only the 11.
      out[name].clear();
    }
    auto& figures = out[name];
    // The unit is part of the figure's name, so a time in ns is not divided by one in us.
    figures["cpu_time " + run.value("time_unit", "ns")] = run.value("cpu_time", 0.0);
    for (auto it = run.begin(); it != run.end(); ++it)
      if (!kNotFigures.count(it.key()) && it->is_number()) figures[it.key()] = it->get<double>();
  }
  return true;
}

}  // namespace

int CompareRuns(const char* oldJson, const char* newJson) {
  Figures before, after;
  if (!Read(oldJson, before) || !Read(newJson, after)) return 1;
  std::printf("%-56s %-26s %12s %12s %8s\n", "benchmark", "figure", "old", "new", "new/old");
  for (const auto& [name, figures] : after) {
    const auto old = before.find(name);
    for (const auto& [figure, value] : figures) {
      std::string ratio = "new";
      std::string was = "-";
      if (old != before.end()) {
        if (auto it = old->second.find(figure); it != old->second.end()) {
          char text[32];
          std::snprintf(text, sizeof text, "%.4g", it->second);
          was = text;
          // An old 10 and a new 12 give 1.20. When the old value is 0 this quotient is not used: a
          // new 0 shows 1.00, another value inf.
          std::snprintf(text, sizeof text, "%.2f", value / it->second);
          ratio = it->second != 0 ? text : (value == 0 ? "1.00" : "inf");
        }
      }
      std::printf("%-56s %-26s %12s %12.4g %8s\n", name.c_str(), figure.c_str(), was.c_str(), value,
                  ratio.c_str());
    }
  }
  for (const auto& [name, figures] : before)
    if (!after.count(name)) std::printf("%-56s %-26s (gone)\n", name.c_str(), "");
  return 0;
}

}  // namespace ringside::bench
