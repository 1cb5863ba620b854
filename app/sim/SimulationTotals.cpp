/*
 * Folds session results into running totals and carries those totals between processes. Add takes
 * in one finished session, Merge takes in another set of totals, and both end in the same state
 * because they use sums, mergeable distributions and a sorted, capped error list. Json writes the
 * figures for readers, while Raw and FromRaw form a round trip that keeps what a later Merge
 * needs. A new field has to be handled in Add, Merge, Json and the raw pair, or it is lost on one
 * of those paths.
 */
#include "sim/SimulationTotals.h"

#include <algorithm>

namespace ringside {

namespace {

// Add and Merge share this, so a flow left out here would be missing from both.
void AddFlow(CoinFlow& a, const CoinFlow& b) {
  a.alerts += b.alerts;
  a.wins += b.wins;
  a.videos += b.videos;
  a.other += b.other;
  a.showroom += b.showroom;
  a.shop += b.shop;
  a.otherSpent += b.otherSpent;
}

// Sorts by session index, then by text, and keeps the lowest kErrorsKept. An error cut here
// already has 20 smaller ones ahead of it, and merging can only add more, so it could not have
// been in the final list. That makes the result independent of merge order.
void KeepFirstErrors(std::vector<std::pair<std::int64_t, std::string>>& errors) {
  std::sort(errors.begin(), errors.end());
  if (errors.size() > SimulationTotals::kErrorsKept) errors.resize(SimulationTotals::kErrorsKept);
}

// Sums the shows over the rows whose key has "interstitial" as its second part, whatever the first
// part is.
std::int64_t Interstitials(const AdStatsFile& ads) {
  std::int64_t shows = 0;
  for (const auto& [key, counts] : ads.rows)
    if (key.second == "interstitial") shows += counts.shows;
  return shows;
}

}  // namespace

// The index serves just to label and order errors, so it should be unique across the whole run,
// not per thread or process.
void SimulationTotals::Add(const SessionResult& s, std::int64_t index) {
  ++sessions;
  gameMs += s.gameMs;
  stories += s.stories;
  battles += s.battles;
  wins += s.wins;
  continues += s.continues;
  videosRequested += s.videosRequested;
  videosWatched += s.videosWatched;
  showroomVisits += s.showroomVisits;
  fightersBought += s.fightersBought;
  shopVisits += s.shopVisits;
  if (s.allLevelsWon) ++allLevelsWon;
  AddFlow(coins, s.coins);
  for (std::int64_t ms : s.battleMs) battleMs.Add(ms);
  levelsOpen.Add(s.levelsOpen);
  // One sample per session, zero included, so the distribution's mean is the number shown per
  // session.
  interstitials.Add(Interstitials(s.ads));
  coinsAtEnd.Add(s.coinsAtEnd);
  // The subscript creates an empty distribution the first time an unlock is seen. Sessions without
  // the unlock add no sample, so its count is the number of sessions that reached it.
  for (const auto& [name, ms] : s.unlockMs) unlockMs[name].Add(ms);
  // Stops at the shorter of the two, so a session with fewer marks adds just to those it has.
  for (std::size_t i = 0; i < balanceSum.size() && i < s.balanceAtMark.size(); ++i)
    balanceSum[i] += s.balanceAtMark[i];
  ads.Add(s.ads);
  funnel.Merge(s.funnel);
  if (!s.error.empty()) {
    ++failedSessions;
    errors.emplace_back(index, s.error);
    // Trimming at each failure keeps the list at 20 entries however many sessions fail;
    // failedSessions still counts them all.
    KeepFirstErrors(errors);
  }
}

void SimulationTotals::Merge(const SimulationTotals& o) {
  sessions += o.sessions;
  gameMs += o.gameMs;
  stories += o.stories;
  battles += o.battles;
  wins += o.wins;
  continues += o.continues;
  videosRequested += o.videosRequested;
  videosWatched += o.videosWatched;
  showroomVisits += o.showroomVisits;
  fightersBought += o.fightersBought;
  shopVisits += o.shopVisits;
  allLevelsWon += o.allLevelsWon;
  AddFlow(coins, o.coins);
  battleMs.Merge(o.battleMs);
  levelsOpen.Merge(o.levelsOpen);
  interstitials.Merge(o.interstitials);
  coinsAtEnd.Merge(o.coinsAtEnd);
  for (const auto& [name, d] : o.unlockMs) unlockMs[name].Merge(d);
  for (std::size_t i = 0; i < balanceSum.size() && i < o.balanceSum.size(); ++i)
    balanceSum[i] += o.balanceSum[i];
  ads.Add(o.ads);
  funnel.Merge(o.funnel);
  failedSessions += o.failedSessions;
  // Up to 40 entries can stand here for a moment before the trim brings them back to 20.
  errors.insert(errors.end(), o.errors.begin(), o.errors.end());
  KeepFirstErrors(errors);
}

// Two totals are equal when their reports are, so a field that Json leaves out does not take part
// in the comparison.
bool SimulationTotals::operator==(const SimulationTotals& o) const { return Json() == o.Json(); }

nlohmann::json SimulationTotals::Json() const {
  nlohmann::json j;
  j["sessions"] = sessions;
  j["gameSeconds"] = static_cast<double>(gameMs) / 1000;
  j["stories"] = stories;
  j["battles"] = battles;
  j["wins"] = wins;
  j["continues"] = continues;
  j["videos"] = {{"requested", videosRequested}, {"watched", videosWatched}};
  j["showroom"] = {{"visits", showroomVisits}, {"fightersBought", fightersBought}};
  j["shopVisits"] = shopVisits;
  j["coins"] = {
      {"sources",
       {{"alerts", coins.alerts},
        {"wins", coins.wins},
        {"videos", coins.videos},
        {"other", coins.other}}},
      {"sinks", {{"showroom", coins.showroom}, {"shop", coins.shop}, {"other", coins.otherSpent}}},
      {"atEnd", coinsAtEnd.Json()}};
  j["battleMs"] = battleMs.Json();
  // Starting from an explicit object writes {} when there are no sessions; a default value would
  // be written as null. The arrays below are made the same way for the same reason.
  nlohmann::json levels = nlohmann::json::object();
  for (const auto& [bucket, n] : levelsOpen.buckets())
    levels["Level " + std::to_string(Distribution::BucketLow(bucket))] = n;
  j["levelsReached"] = {{"sessions", levels}, {"allLevelsWon", allLevelsWon}};
  j["interstitialsPerSession"] = interstitials.Json();
  nlohmann::json unlocks = nlohmann::json::array();
  for (const auto& [name, d] : unlockMs)
    unlocks.push_back({{"unlock", name.first}, {"number", name.second}, {"ms", d.Json()}});
  j["unlocks"] = unlocks;
  j["balanceSumAtMark"] = balanceSum;
  j["ads"] = ads.Json();
  nlohmann::json funnelRows = nlohmann::json::array();
  // The funnel numbers levels from 0 and the game from 1, so level 0 is written as 1.
  for (const auto& [level, row] : funnel.levels())
    funnelRows.push_back({{"level", level + 1},
                          {"started", row.started},
                          {"completed", row.completed},
                          {"failed", row.failed},
                          {"playersStarted", row.playersStarted},
                          {"playersCompleted", row.playersCompleted}});
  j["funnel"] = funnelRows;
  nlohmann::json errorRows = nlohmann::json::array();
  for (const auto& [index, text] : errors)
    errorRows.push_back({{"session", index}, {"error", text}});
  j["failedSessions"] = failedSessions;
  j["errors"] = errorRows;
  return j;
}

namespace {

// The plain counts, in one order for both directions.
template <class Totals, class Visit>
void Counts(Totals& t, Visit visit) {
  // Each name is the key under "counts" for both writing and reading. Raw passes const totals and
  // FromRaw mutable ones, which is why the type is a template parameter. A count not visited here
  // would come back as 0.
  visit("sessions", t.sessions);
  visit("gameMs", t.gameMs);
  visit("stories", t.stories);
  visit("battles", t.battles);
  visit("wins", t.wins);
  visit("continues", t.continues);
  visit("videosRequested", t.videosRequested);
  visit("videosWatched", t.videosWatched);
  visit("showroomVisits", t.showroomVisits);
  visit("fightersBought", t.fightersBought);
  visit("shopVisits", t.shopVisits);
  visit("allLevelsWon", t.allLevelsWon);
  visit("failedSessions", t.failedSessions);
  visit("coins.alerts", t.coins.alerts);
  visit("coins.wins", t.coins.wins);
  visit("coins.videos", t.coins.videos);
  visit("coins.other", t.coins.other);
  visit("coins.showroom", t.coins.showroom);
  visit("coins.shop", t.coins.shop);
  visit("coins.otherSpent", t.coins.otherSpent);
}

}  // namespace

nlohmann::json SimulationTotals::Raw() const {
  nlohmann::json raw;
  Counts(*this, [&](const char* name, const std::int64_t& v) { raw["counts"][name] = v; });
  raw["battleMs"] = battleMs.Raw();
  raw["levelsOpen"] = levelsOpen.Raw();
  raw["interstitials"] = interstitials.Raw();
  raw["coinsAtEnd"] = coinsAtEnd.Raw();
  raw["unlockMs"] = nlohmann::json::array();
  // The map's key is a pair, which cannot be a JSON object key, so each entry becomes an array of
  // name, number and distribution.
  for (const auto& [name, d] : unlockMs)
    raw["unlockMs"].push_back({name.first, name.second, d.Raw()});
  raw["balanceSum"] = balanceSum;
  raw["ads"] = ads.Json();
  raw["funnel"] = funnel.Raw();
  raw["errors"] = errors;
  return raw;
}

// Missing keys and values of the wrong type throw, so the caller never receives half-filled
// totals.
SimulationTotals SimulationTotals::FromRaw(const nlohmann::json& raw) {
  SimulationTotals t;
  Counts(t, [&](const char* name, std::int64_t& v) {
    v = raw.at("counts").at(name).get<std::int64_t>();
  });
  t.battleMs = Distribution::FromRaw(raw.at("battleMs"));
  t.levelsOpen = Distribution::FromRaw(raw.at("levelsOpen"));
  t.interstitials = Distribution::FromRaw(raw.at("interstitials"));
  t.coinsAtEnd = Distribution::FromRaw(raw.at("coinsAtEnd"));
  for (const auto& u : raw.at("unlockMs"))
    t.unlockMs[{u.at(0).get<std::string>(), u.at(1).get<int>()}] = Distribution::FromRaw(u.at(2));
  t.balanceSum = raw.at("balanceSum").get<std::vector<std::int64_t>>();
  // Parse takes text, so the ads object is written out again for it; "totals" is passed along as
  // the source's name.
  t.ads = AdStatsFile::Parse(raw.at("ads").dump(), "totals");
  t.funnel = LevelFunnel::FromRaw(raw.at("funnel"));
  t.errors = raw.at("errors").get<std::vector<std::pair<std::int64_t, std::string>>>();
  return t;
}

}  // namespace ringside
