// The report page in a real browser: headless Chromium opens it from disk (no network),
// and the rendered page holds a drawn chart per chart and the fixture's figures in its
// tables. A screenshot of it is kept as a test artefact.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>

#include "report/PlayersReport.h"
#include "report/ReportFixture.h"

namespace ringside {
namespace {

namespace fs = std::filesystem;

std::string Chromium() {
  for (const char* path : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
    if (access(path, X_OK) == 0) return path;
  return {};
}

// Runs the browser on the page with a fresh profile and returns what it prints.
std::string RunBrowser(const std::string& browser, const fs::path& profile, const std::string& what,
                       const fs::path& page) {
  std::string command = browser +
                        " --headless --disable-gpu --disable-quic --no-first-run"
                        " --disable-background-networking --disable-component-update"
                        " --disable-sync --hide-scrollbars --virtual-time-budget=5000"
                        " --user-data-dir=" +
                        profile.string();
  if (geteuid() == 0) command += " --no-sandbox";  // root has no user namespace sandbox
  command += " " + what + " file://" + page.string() + " 2>/dev/null";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 65536> buffer{};
    for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
      out.append(buffer.data(), n);
    pclose(pipe);
  }
  return out;
}

// The text of each cell of a table's rows, in order.
std::vector<std::vector<std::string>> Cells(const std::string& dom, const std::string& table) {
  std::vector<std::vector<std::string>> rows;
  const auto start = dom.find("data-table=\"" + table + "\"");
  if (start == std::string::npos) return rows;
  const auto end = dom.find("</table>", start);
  const std::string html = dom.substr(start, end - start);
  const std::regex row("<tr>(.*?)</tr>"), cell("<td[^>]*>(.*?)</td>");
  for (auto r = std::sregex_iterator(html.begin(), html.end(), row); r != std::sregex_iterator();
       ++r) {
    const std::string inner = (*r)[1];
    std::vector<std::string> line;
    for (auto c = std::sregex_iterator(inner.begin(), inner.end(), cell);
         c != std::sregex_iterator(); ++c)
      line.push_back((*c)[1]);
    if (!line.empty()) rows.push_back(line);
  }
  return rows;
}

TEST(ReportPageBrowserTest, EveryChartDrawsAndTheTablesHoldTheFixturesFigures) {
  const std::string browser = Chromium();
  if (browser.empty()) GTEST_SKIP() << "no chromium";
  std::string chartJs;
  try {
    chartJs = ReportDocument::ReadChartJs();
  } catch (const std::exception& e) {
    GTEST_SKIP() << e.what();
  }
  testing::TwoPlayers fixture;
  PlayersReport report(10);
  ASSERT_TRUE(report.AddPath(fixture.Root()));
  const ReportDocument doc = report.Document();
  const fs::path page = fs::path(fixture.Root()) / "report.html";
  std::ofstream(page) << doc.Html(chartJs);

  const std::string dom =
      RunBrowser(browser, fs::path(fixture.Root()) / "profile", "--dump-dom", page);
  ASSERT_NE(dom.find("data-rendered=\"yes\""), std::string::npos) << dom.substr(0, 2000);
  for (const auto& chart : doc.Json()["charts"]) {
    const std::string id = chart["id"];
    const std::regex drawn("<canvas[^>]*data-chart=\"" + id +
                           "\"[^>]*data-drawn=\"yes\"|"
                           "<canvas[^>]*data-drawn=\"yes\"[^>]*data-chart=\"" +
                           id + "\"");
    EXPECT_TRUE(std::regex_search(dom, drawn)) << "chart " << id << " did not draw";
    EXPECT_NE(dom.find(chart["title"].get<std::string>()), std::string::npos);
  }
  using Rows = std::vector<std::vector<std::string>>;
  EXPECT_EQ(Cells(dom, "funnel"), (Rows{{"Level 1", "2", "1", "1", "2", "1", "50"},
                                        {"Level 2", "2", "1", "1", "1", "1", "-"}}));
  EXPECT_EQ(Cells(dom, "ads"), (Rows{{"admob interstitial", "6", "4", "66.7", "3", "0"},
                                     {"video rewarded", "2", "2", "100", "1", "1"}}));
  EXPECT_EQ(Cells(dom, "balances"), (Rows{{"median", "40"}, {"p90", "250"}, {"max", "250"}}));
  EXPECT_EQ(Cells(dom, "levels"), (Rows{{"Level 1", "1"}, {"Level 3", "1"}}));
  // The same figures in the JSON, from the same model.
  EXPECT_NE(dom.find("Drop-off to the next level (%)"), std::string::npos);

  // The artefact: a screenshot of the whole page.
  const fs::path shot = fs::path(RINGSIDE_ARTIFACT_DIR) / "report_page.png";
  fs::create_directories(shot.parent_path());
  fs::remove(shot);
  RunBrowser(browser, fs::path(fixture.Root()) / "profile",
             "--window-size=1400,2600 --screenshot=" + shot.string(), page);
  EXPECT_TRUE(fs::exists(shot));
}

}  // namespace
}  // namespace ringside
