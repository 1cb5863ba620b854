/*
 * Turns the folded totals of many sessions into one report: a list of facts, then tables, some
 * with a chart drawn from them, and last a note for each kept error. Build only reads the totals
 * and the policy, so the same input gives the same report. Times come in as milliseconds and leave
 * as seconds. Rows and charts find their table and columns by the short keys given to AddTable, so
 * a key renamed in one place has to be renamed in the others.
 */
#include "sim/SimulationDocument.h"

#include <fmt/format.h>

#include <algorithm>

#include "report/ReportTables.h"

namespace ringside {

namespace {

double Seconds(std::int64_t ms) { return static_cast<double>(ms) / 1000; }

// No sessions give 0 instead of a division by zero.
double PerSession(std::int64_t n, std::int64_t sessions) {
  return sessions > 0 ? static_cast<double>(n) / static_cast<double>(sessions) : 0.0;
}

}  // namespace

ReportDocument SimulationDocument::Build(const SimulationTotals& t, const PlayerPolicy& policy,
                                         std::uint64_t seed) {
  ReportDocument doc("Economy simulation");
  doc.AddFact("Sessions", t.sessions);
  doc.AddFact("Seed", std::to_string(seed));
  doc.AddFact("Session length (policy)", policy.sessionSeconds, "s");
  // The mean is a double while Seconds takes whole milliseconds, so it is divided here: 90000 ms
  // over 2 sessions gives 45000, shown as 45 s.
  doc.AddFact("Game time per session", PerSession(t.gameMs, t.sessions) / 1000, "s");
  doc.AddFact("Story runs", t.stories);
  doc.AddFact("Battles", t.battles);
  doc.AddFact("Battles won", t.wins);
  doc.AddFact("Continues after a loss", t.continues);
  // The cast drops the fraction of a millisecond: a mean of 61234.7 is shown as 61.234 s.
  doc.AddFact("Battle length, mean", Seconds(static_cast<std::int64_t>(t.battleMs.Mean())), "s");
  doc.AddFact("Battle length, median", Seconds(t.battleMs.Quantile(0.5)), "s");
  doc.AddFact("Battle length, p90", Seconds(t.battleMs.Quantile(0.9)), "s");
  doc.AddFact("Interstitials per session", t.interstitials.Mean());
  doc.AddFact("Rewarded videos watched", t.videosWatched);
  doc.AddFact("Showroom visits", t.showroomVisits);
  doc.AddFact("Fighters bought in the showroom", t.fightersBought);
  doc.AddFact("Sessions that won every level", t.allLevelsWon);
  doc.AddFact("Coins at the end, median", t.coinsAtEnd.Quantile(0.5), "coins");
  doc.AddFact("Coins at the end, p90", t.coinsAtEnd.Quantile(0.9), "coins");
  doc.AddFact("Coins at the end, max", t.coinsAtEnd.max(), "coins");
  doc.AddFact("Sessions that failed", t.failedSessions);

  ReportTables::AddFunnel(doc, t.funnel, "sessions");

  doc.AddTable("coins", "Coins by source and by sink",
               {{"flow", "Source or sink", ""},
                {"coins", "Coins", "coins"},
                {"perSession", "Per session", "coins"}});
  // The order here is the order of the rows. Each sum is later divided by all sessions, also those
  // that had no such flow.
  const std::pair<const char*, std::int64_t> flows[] = {
      {"earned: alerts", t.coins.alerts},    {"earned: wins", t.coins.wins},
      {"earned: videos", t.coins.videos},    {"earned: other", t.coins.other},
      {"spent: showroom", t.coins.showroom}, {"spent: shop", t.coins.shop},
      {"spent: other", t.coins.otherSpent}};
  for (const auto& [name, coins] : flows)
    doc.AddRow("coins",
               {{"flow", name}, {"coins", coins}, {"perSession", PerSession(coins, t.sessions)}});
  doc.AddChart({"coins",
                "Coins by source and sink",
                "coins",
                "flow",
                "Source or sink",
                "Coins over all sessions",
                {{"coins", "bar", "y"}},
                ""});

  ReportTables::AddAds(doc, t.ads);

  ReportTables::AddLevelsReached(doc, t.levelsOpen, "sessions");

  // Time to the first fighter, in tenths of the session.
  doc.AddTable("firstFighter", "Time to the first fighter",
               {{"time", "Session time", "s"}, {"sessions", "Sessions", "sessions"}});
  {
    constexpr int kBins = 10;
    // A session of 600 s gives bins of 60 s. The floor of 1 s keeps the division below from
    // meeting zero; a session of 5 s then has bins reaching to 10 s.
    const double width = std::max(1.0, policy.sessionSeconds / kBins);
    // The extra bin at index kBins takes every time at or past the last edge.
    std::vector<std::int64_t> bins(kBins + 1, 0);
    // The key has to match the one the sessions write. When it is absent, the bins stay at 0 and
    // all sessions land in the "never" row.
    auto it = t.unlockMs.find({"first fighter", 0});
    std::int64_t reached = 0;
    if (it != t.unlockMs.end()) {
      for (const auto& [bucket, n] : it->second.buckets()) {
        // A bucket counts wholly at its low end, so a time just past a bin's edge can fall into
        // the bin before it. With bins of 60 s, a low end of 125 s gives 2.08, so bin 2, the row
        // "120-180"; 640 s gives 10, the row "600 and later".
        const double s = Seconds(Distribution::BucketLow(bucket));
        bins[static_cast<std::size_t>(std::clamp(static_cast<int>(s / width), 0, kBins))] += n;
      }
      reached = it->second.count();
    }
    // Runs to kBins inclusive for the open-ended row. Labels round the edges to whole seconds,
    // while the binning uses the exact width.
    for (int i = 0; i <= kBins; ++i)
      doc.AddRow("firstFighter",
                 {{"time", i < kBins ? fmt::format("{:.0f}-{:.0f}", i * width, (i + 1) * width)
                                     : fmt::format("{:.0f} and later", kBins * width)},
                  {"sessions", bins[static_cast<std::size_t>(i)]}});
    // What is left after the sessions that got there, given that each session adds at most one
    // time for this unlock.
    doc.AddRow("firstFighter", {{"time", "never"}, {"sessions", t.sessions - reached}});
  }
  doc.AddChart({"firstFighter",
                "Distribution of the time to the first fighter",
                "firstFighter",
                "time",
                "Session time (s)",
                "Sessions",
                {{"sessions", "bar", "y"}},
                ""});

  doc.AddTable("balance", "Coins over session time (mean balance)",
               {{"time", "Session time", "s"}, {"coins", "Mean balance", "coins"}});
  // Both ends count, so there are kMarks + 1 points: with 600 s, mark 0 is 0 s, mark 5 is 150 s
  // and mark 20 is 600 s.
  for (int i = 0; i <= SimulationTotals::kMarks; ++i)
    doc.AddRow("balance",
               {{"time", policy.sessionSeconds * i / SimulationTotals::kMarks},
                {"coins", PerSession(t.balanceSum[static_cast<std::size_t>(i)], t.sessions)}});
  doc.AddChart({"balance",
                "Coins over session time",
                "balance",
                "time",
                "Session time (s)",
                "Mean balance (coins)",
                {{"coins", "line", "y"}},
                ""});

  doc.AddTable("unlocks", "Time to each unlock",
               {{"unlock", "Unlock", ""},
                {"sessions", "Sessions reaching it", "sessions"},
                {"median", "Median", "s"},
                {"p90", "p90", "s"}});
  // The map sorts by name and then by number, so showroom fighters come first, then the first
  // fighter, then the levels, with Level 10 after Level 9.
  for (const auto& [name, d] : t.unlockMs) {
    // Any name other than "level" and "fighter" is labelled as the first fighter, so a new kind of
    // unlock needs its own branch here.
    const std::string label = name.first == "level" ? "Level " + std::to_string(name.second)
                              : name.first == "fighter"
                                  ? "Showroom fighter " + std::to_string(name.second)
                                  : std::string("First fighter");
    // The median and p90 cover only the sessions that reached the unlock; read them together with
    // the count.
    doc.AddRow("unlocks", {{"unlock", label},
                           {"sessions", d.count()},
                           {"median", Seconds(d.Quantile(0.5))},
                           {"p90", Seconds(d.Quantile(0.9))}});
  }
  for (const auto& [index, text] : t.errors)
    doc.AddNote(fmt::format("session {}: {}", index, text));
  return doc;
}

}  // namespace ringside
