#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace ringside {

// One model of a report: facts, tables and charts over those tables, and notes. `--json`
// prints it, the text and CSV outputs and the HTML page are drawn from it, so they cannot
// disagree. Numbers are rounded once, here (to one decimal), so every output shows the
// same figure.
//
//   {"title": "...", "facts": [{"label", "value", "unit"}],
//    "tables": [{"id", "title", "columns": [{"key", "label", "unit"}], "rows": [{key: value}]}],
//    "charts": [{"id", "title", "table", "x", "xLabel", "yLabel", "y2Label",
//                "series": [{"key", "label", "type": "bar"|"line", "axis": "y"|"y2"}]}],
//    "notes": ["..."]}
class ReportDocument {
 public:
  struct Column {
    std::string key;
    std::string label;
    std::string unit;
  };
  struct Series {
    std::string key;
    std::string type = "bar";
    std::string axis = "y";
  };
  struct Chart {
    std::string id;
    std::string title;
    std::string table;
    std::string x;  // the column along the horizontal axis
    std::string xLabel;
    std::string yLabel;
    std::vector<Series> series;
    std::string y2Label;  // for series on the second axis
  };

  explicit ReportDocument(std::string title);
  static ReportDocument FromJson(nlohmann::json document);

  void AddFact(const std::string& label, nlohmann::json value, const std::string& unit = "");
  void AddTable(const std::string& id, const std::string& title, std::vector<Column> columns);
  void AddRow(const std::string& table, nlohmann::json row);
  void AddChart(const Chart& chart);
  void AddNote(const std::string& note);

  const nlohmann::json& Json() const { return doc_; }
  std::string Text() const;
  std::string Csv() const;
  // The page with the charting library inlined from `chartJs` (its text).
  std::string Html(const std::string& chartJs) const;

  // Several documents of the same kind side by side: each table's rows joined on their
  // first column, each figure once per document ("label (A)").
  static ReportDocument SideBySide(const std::vector<std::pair<std::string, ReportDocument>>& docs);

  // Where Debian's libjs-chart.js puts the library, and its text (throws when missing).
  static std::string ChartJsPath();
  static std::string ReadChartJs();

 private:
  nlohmann::json& Table(const std::string& id);
  nlohmann::json doc_;
};

}  // namespace ringside
