/*
 * Builds a report as one JSON value and renders it as text, CSV or an HTML page. The Add methods
 * append to the arrays in doc_, rounding facts and row cells on the way in, and Text, Csv and Html
 * only read them. A table has to be added before its rows, and before a chart with series over it,
 * because both look the table up by id. SideBySide makes a new document from several finished
 * ones, tagging column and series keys with each document's name to keep their figures apart.
 */
#include "report/ReportDocument.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "report/ReportPage.h"

namespace ringside {

namespace {

// Rounds half away from zero: 12.34 gives 12.3, and 12.04 gives the integer 12. Integers, strings,
// nulls and nested values pass through unchanged.
nlohmann::json Rounded(const nlohmann::json& v) {
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // JSON has no NaN or infinity, so they become null, which Shown prints as a dash.
    if (!std::isfinite(d)) return nullptr;
    // The 9e15 bound below stays under 2^53 (about 9.007e15), up to which a double holds whole
    // numbers exactly, and keeps the cast within the range of int64.
    const double r = std::round(d * 10) / 10;
    // A whole number stays one, so the page (JavaScript numbers) shows what the text shows.
    if (r == std::floor(r) && std::fabs(r) < 9e15) return static_cast<std::int64_t>(r);
    return r;
  }
  return v;
}

// Strings are returned bare, because dump() would put quotes round them. Integers do go through
// dump(), so a count of 12 prints as 12 and not as 12.0.
std::string Shown(const nlohmann::json& v) {
  if (v.is_null()) return "-";
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_float()) return fmt::format("{:.1f}", v.get<double>());
  return v.dump();
}

// Quotes a field only when it holds a comma, a quote or a newline, and doubles the quotes inside:
// a"b becomes "a""b".
std::string CsvField(const std::string& s) {
  if (s.find_first_of(",\"\n") == std::string::npos) return s;
  std::string out = "\"";
  for (char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

std::string Heading(const nlohmann::json& column) {
  std::string label = column.value("label", "");
  const std::string unit = column.value("unit", "");
  return unit.empty() ? label : label + " (" + unit + ")";
}

}  // namespace

ReportDocument::ReportDocument(std::string title) {
  // The arrays are created empty up front because the const methods read them with operator[],
  // which on a const JSON object requires the key to exist.
  doc_ = {{"title", std::move(title)},
          {"facts", nlohmann::json::array()},
          {"tables", nlohmann::json::array()},
          {"charts", nlohmann::json::array()},
          {"notes", nlohmann::json::array()}};
}

// Takes the JSON as it stands, with neither rounding nor a check of its shape, so it must already
// hold the arrays that the output methods index.
ReportDocument ReportDocument::FromJson(nlohmann::json document) {
  ReportDocument d("");
  d.doc_ = std::move(document);
  return d;
}

void ReportDocument::AddFact(const std::string& label, nlohmann::json value,
                             const std::string& unit) {
  doc_["facts"].push_back({{"label", label}, {"value", Rounded(value)}, {"unit", unit}});
}

// Ids are not checked for duplicates. They must be unique, since Table returns the first match and
// rows for a second table of the same id would land in the first.
void ReportDocument::AddTable(const std::string& id, const std::string& title,
                              std::vector<Column> columns) {
  nlohmann::json cols = nlohmann::json::array();
  for (const Column& c : columns)
    cols.push_back({{"key", c.key}, {"label", c.label}, {"unit", c.unit}});
  doc_["tables"].push_back(
      {{"id", id}, {"title", title}, {"columns", cols}, {"rows", nlohmann::json::array()}});
}

// The reference points into doc_, so do not keep it across an AddTable, which can move the tables
// in memory.
nlohmann::json& ReportDocument::Table(const std::string& id) {
  for (auto& table : doc_["tables"])
    if (table["id"] == id) return table;
  throw std::logic_error("no table " + id);
}

void ReportDocument::AddRow(const std::string& table, nlohmann::json row) {
  // Only the top-level cells are rounded. Keys that match no column stay in the JSON but do not
  // show in the text or CSV.
  for (auto it = row.begin(); it != row.end(); ++it) *it = Rounded(*it);
  Table(table)["rows"].push_back(std::move(row));
}

void ReportDocument::AddChart(const Chart& c) {
  nlohmann::json series = nlohmann::json::array();
  for (const Series& s : c.series) {
    // The key serves as the label when no column matches. Otherwise the heading is copied now,
    // unit included, such as "Fill rate (%)".
    std::string label = s.key;
    for (const auto& column : Table(c.table)["columns"])
      if (column["key"] == s.key) label = Heading(column);
    series.push_back({{"key", s.key}, {"label", label}, {"type", s.type}, {"axis", s.axis}});
  }
  doc_["charts"].push_back({{"id", c.id},
                            {"title", c.title},
                            {"table", c.table},
                            {"x", c.x},
                            {"xLabel", c.xLabel},
                            {"yLabel", c.yLabel},
                            {"y2Label", c.y2Label},
                            {"series", series}});
}

void ReportDocument::AddNote(const std::string& note) { doc_["notes"].push_back(note); }

std::string ReportDocument::Text() const {
  std::ostringstream out;
  out << doc_.value("title", "") << "\n";
  for (const auto& fact : doc_["facts"]) {
    const std::string unit = fact.value("unit", "");
    out << "  " << fact.value("label", "") << ": " << Shown(fact["value"])
        << (unit.empty() ? "" : " " + unit) << "\n";
  }
  for (const auto& table : doc_["tables"]) {
    out << "\n" << table.value("title", "") << "\n";
    std::vector<std::vector<std::string>> cells;
    std::vector<std::string> header;
    for (const auto& c : table["columns"]) header.push_back(Heading(c));
    // The heading goes in as the first line, so it counts towards the column widths like the rows.
    cells.push_back(header);
    for (const auto& row : table["rows"]) {
      std::vector<std::string> line;
      for (const auto& c : table["columns"]) {
        auto it = row.find(c["key"].get<std::string>());
        // A missing cell and a null cell both print as a dash, which keeps each line as long as
        // the header.
        line.push_back(it == row.end() ? "-" : Shown(*it));
      }
      cells.push_back(line);
    }
    // Widths need a full pass before anything is printed. With "Level" over "Level 10" the first
    // column is 8 wide and the heading gets three spaces of padding.
    std::vector<std::size_t> width(header.size(), 0);
    for (const auto& line : cells)
      for (std::size_t i = 0; i < line.size(); ++i) width[i] = std::max(width[i], line[i].size());
    for (const auto& line : cells) {
      out << " ";
      for (std::size_t i = 0; i < line.size(); ++i)
        out << " "
            << (i == 0 ? fmt::format("{:<{}}", line[i], width[i])
                       : fmt::format("{:>{}}", line[i], width[i]));
      out << "\n";
    }
    if (table["rows"].empty()) out << "  (none)\n";
  }
  if (!doc_["notes"].empty()) out << "\n";
  for (const auto& note : doc_["notes"]) out << "note: " << note.get<std::string>() << "\n";
  return out.str();
}

// Writes one line per cell, not one per row, so tables with different columns fit under the same
// four headings. Units, charts and notes are left out.
std::string ReportDocument::Csv() const {
  std::ostringstream out;
  out << "table,row,column,value\n";
  for (const auto& fact : doc_["facts"])
    out << "facts," << CsvField(fact.value("label", "")) << ",value,"
        << CsvField(Shown(fact["value"])) << "\n";
  for (const auto& table : doc_["tables"]) {
    const auto& columns = table["columns"];
    // The first column names the row, so a table without columns has nothing to write, and one
    // with a single column yields no lines either.
    if (columns.empty()) continue;
    const std::string first = columns[0]["key"];
    for (const auto& row : table["rows"]) {
      const std::string name = row.contains(first) ? Shown(row[first]) : "";
      for (std::size_t i = 1; i < columns.size(); ++i) {
        // An absent cell is left empty here, while one that holds null is written as a dash.
        auto it = row.find(columns[i]["key"].get<std::string>());
        out << CsvField(table["id"]) << "," << CsvField(name) << "," << CsvField(columns[i]["key"])
            << "," << CsvField(it == row.end() ? "" : Shown(*it)) << "\n";
      }
    }
  }
  return out.str();
}

std::string ReportDocument::Html(const std::string& chartJs) const {
  return ReportPage::Render(doc_, chartJs);
}

// The first document decides the title, the tables and the charts; the others add facts, notes and
// rows for tables with the same id. Names must be distinct, because cells are keyed by them.
ReportDocument ReportDocument::SideBySide(
    const std::vector<std::pair<std::string, ReportDocument>>& docs) {
  std::string title;
  for (const auto& [name, d] : docs) title += (title.empty() ? "" : " vs ") + name;
  ReportDocument out(docs.empty() ? ""
                                  : docs.front().second.doc_.value("title", "") + ": " + title);
  if (docs.empty()) return out;
  const auto tag = [](const std::string& key, const std::string& name) {
    return key + " (" + name + ")";
  };
  const auto named = [](const std::string& label, const std::string& name) {
    return name + ": " + label;
  };
  // Facts: one table, a column per document.
  std::vector<Column> factColumns{{"fact", "Figure", ""}};
  for (const auto& [name, d] : docs) factColumns.push_back({name, name, ""});
  out.AddTable("facts", "Figures", factColumns);
  // The map sorts by label, so the order of first appearance is kept separately.
  std::vector<std::string> order;
  std::map<std::string, nlohmann::json> facts;
  for (const auto& [name, d] : docs)
    for (const auto& fact : d.doc_["facts"]) {
      std::string label = fact.value("label", "");
      // The unit becomes part of the label, so equal labels with different units get separate
      // rows.
      if (fact.value("unit", "") != "") label += " (" + fact.value("unit", "") + ")";
      if (!facts.count(label)) {
        order.push_back(label);
        facts[label] = {{"fact", label}};
      }
      // A document without this fact leaves its cell unset, which prints as a dash. If one
      // document repeats a label, the last value stays.
      facts[label][name] = fact["value"];
    }
  for (const std::string& label : order) out.AddRow("facts", facts[label]);
  // Tables joined on their first column.
  for (const auto& table : docs.front().second.doc_["tables"]) {
    const std::string id = table["id"];
    const auto& columns = table["columns"];
    if (columns.empty()) continue;
    const std::string first = columns[0]["key"];
    std::vector<Column> joined{
        {first, columns[0].value("label", ""), columns[0].value("unit", "")}};
    // Columns are grouped by measure, then document: "started (A)", "started (B)", then "completed
    // (A)". This puts the values to compare next to each other.
    for (std::size_t i = 1; i < columns.size(); ++i)
      for (const auto& [name, d] : docs)
        joined.push_back({tag(columns[i]["key"], name), named(columns[i].value("label", ""), name),
                          columns[i].value("unit", "")});
    out.AddTable(id, table.value("title", ""), joined);
    std::vector<std::string> keys;
    std::map<std::string, nlohmann::json> rows;
    for (const auto& [name, d] : docs)
      for (const auto& t : d.doc_["tables"]) {
        if (t["id"] != id) continue;
        for (const auto& row : t["rows"]) {
          // Rows are matched on the displayed text of the first cell, so the number 1 and the
          // string "1" join.
          const std::string key = row.contains(first) ? Shown(row[first]) : "";
          if (!rows.count(key)) {
            keys.push_back(key);
            rows[key] = {{first, row.contains(first) ? row[first] : nlohmann::json(key)}};
          }
          for (auto it = row.begin(); it != row.end(); ++it)
            if (it.key() != first) rows[key][tag(it.key(), name)] = *it;
        }
      }
    // Rows are pushed directly, without the rounding in AddRow, so cells keep the values their
    // documents hold.
    for (const std::string& key : keys) out.Table(id)["rows"].push_back(rows[key]);
  }
  for (const auto& chart : docs.front().second.doc_["charts"]) {
    // The copy keeps its table id and x key. That works when x is the table's first column, the
    // one whose key is not tagged above.
    nlohmann::json c = chart;
    c["title"] = chart.value("title", "") + " (" + title + ")";
    nlohmann::json series = nlohmann::json::array();
    for (const auto& s : chart["series"])
      for (const auto& [name, d] : docs) {
        nlohmann::json copy = s;
        // The tag has to match the one given to the joined columns, or the series would find no
        // data.
        copy["key"] = tag(s["key"], name);
        copy["label"] = named(s.value("label", ""), name);
        series.push_back(copy);
      }
    c["series"] = series;
    out.doc_["charts"].push_back(c);
  }
  for (const auto& [name, d] : docs)
    for (const auto& note : d.doc_["notes"]) out.AddNote(name + ": " + note.get<std::string>());
  return out;
}

std::string ReportDocument::ChartJsPath() { return "/usr/share/javascript/chart.js/chart.min.js"; }

std::string ReportDocument::ReadChartJs() {
  std::ifstream in(ChartJsPath(), std::ios::binary);
  if (!in)
    throw std::runtime_error("cannot read the charting library " + ChartJsPath() +
                             " (Debian package libjs-chart.js; scripts/setup installs it)");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace ringside
