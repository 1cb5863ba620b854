/*
 * Checks that one ReportDocument gives the same rounded figures as JSON, text, CSV and HTML, and
 * that two documents can be merged for comparison. Both tests build their input with Doc, a small
 * report with one fact, one table and one chart.
 */
#include <gtest/gtest.h>

#include "report/ReportDocument.h"

namespace ringside {
namespace {

// A started value above 1 adds a second row with no rate. Doc(1, ...) and Doc(2, ...) therefore
// differ in their rows, which the merging test relies on.
ReportDocument Doc(int started, double rate) {
  ReportDocument doc("Report");
  doc.AddFact("Players", started);
  doc.AddTable("funnel", "Level funnel",
               {{"level", "Level", ""}, {"started", "Started", "battles"}, {"rate", "Rate", "%"}});
  doc.AddRow("funnel", {{"level", "Level 1"}, {"started", started}, {"rate", rate}});
  if (started > 1) doc.AddRow("funnel", {{"level", "Level 2"}, {"started", 1}, {"rate", nullptr}});
  doc.AddChart(
      {"funnel", "Funnel", "funnel", "level", "Level", "Battles", {{"started", "bar", "y"}}, ""});
  return doc;
}

TEST(ReportDocumentTest, NumbersAreRoundedOnceAndEveryOutputShowsThem) {
  // 66.666 must come out as 66.7 in all four outputs. The null rate of Level 2 becomes a dash in
  // the text and the CSV.
  const ReportDocument doc = Doc(2, 66.666);
  EXPECT_EQ(doc.Json()["tables"][0]["rows"][0]["rate"], 66.7);
  EXPECT_EQ(doc.Json()["tables"][0]["rows"][0]["started"], 2);
  const std::string text = doc.Text();
  EXPECT_NE(text.find("  Level 1                 2     66.7\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  Level 2                 1        -\n"), std::string::npos) << text;
  EXPECT_EQ(doc.Csv(),
            "table,row,column,value\n"
            "facts,Players,value,2\n"
            "funnel,Level 1,started,2\nfunnel,Level 1,rate,66.7\n"
            "funnel,Level 2,started,1\nfunnel,Level 2,rate,-\n");
  EXPECT_NE(doc.Html("/* chart */").find("\"rate\":66.7"), std::string::npos);
}

TEST(ReportDocumentTest, SideBySideJoinsRowsOnTheirFirstColumn) {
  const ReportDocument both = ReportDocument::SideBySide({{"A", Doc(1, 50)}, {"B", Doc(2, 25)}});
  const auto& tables = both.Json()["tables"];
  ASSERT_EQ(tables.size(), 2u);
  const char* facts = R"([{"fact": "Players", "A": 1, "B": 2}])";
  const char* funnel =
      R"json([{"level": "Level 1", "started (A)": 1, "rate (A)": 50, "started (B)": 2,
                            "rate (B)": 25},
                           {"level": "Level 2", "started (B)": 1, "rate (B)": null}])json";
  // The facts become the first table of the merged document, with one column per report.
  EXPECT_EQ(tables[0]["rows"], nlohmann::json::parse(facts));
  // Level 2 exists only in B, so its row has no A columns at all, while B's own missing rate stays
  // as null.
  EXPECT_EQ(tables[1]["rows"], nlohmann::json::parse(funnel));
  const auto& series = both.Json()["charts"][0]["series"];
  // The single series of each chart becomes two, labelled with the report's name and the column's
  // unit.
  ASSERT_EQ(series.size(), 2u);
  EXPECT_EQ(series[1]["label"], "B: Started (battles)");
}

}  // namespace
}  // namespace ringside
