#include "sim/PlayerPolicy.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace ringside {
namespace {

template <class T>
void Read(const nlohmann::json& doc, const char* key, T& out) {
  auto it = doc.find(key);
  if (it == doc.end()) return;
  try {
    out = it->get<T>();
  } catch (const nlohmann::json::exception&) {
    throw std::runtime_error(std::string("policy: \"") + key + "\" has the wrong type");
  }
}

void Require(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("policy: ") + what);
}

}  // namespace

double PlayerPolicy::WinProbability(int level) const {
  if (winProbabilityByLevel.empty()) return 0.5;
  const std::size_t i = static_cast<std::size_t>(std::max(level, 0));
  return winProbabilityByLevel[std::min(i, winProbabilityByLevel.size() - 1)];
}

PlayerPolicy PlayerPolicy::FromJson(const nlohmann::json& doc) {
  Require(doc.is_object(), "the document must be an object");
  PlayerPolicy p;
  Read(doc, "sessionSeconds", p.sessionSeconds);
  Read(doc, "winProbabilityByLevel", p.winProbabilityByLevel);
  std::vector<int> alerts{p.alertsMin, p.alertsMax};
  Read(doc, "alertsPerBattle", alerts);
  Read(doc, "videoWatchProbability", p.videoWatchProbability);
  Read(doc, "videoTier", p.videoTier);
  Read(doc, "showroomEveryBattles", p.showroomEveryBattles);
  Read(doc, "buyWhenCoinsAtLeast", p.buyWhenCoinsAtLeast);
  Require(p.sessionSeconds > 0 && p.sessionSeconds <= 86400,
          "\"sessionSeconds\" must be above 0 and at most 86400");
  Require(!p.winProbabilityByLevel.empty(), "\"winProbabilityByLevel\" must not be empty");
  for (double w : p.winProbabilityByLevel)
    Require(w >= 0 && w <= 1, "\"winProbabilityByLevel\" values must be between 0 and 1");
  Require(alerts.size() == 2 && alerts[0] >= 0 && alerts[0] <= alerts[1] && alerts[1] <= 100,
          "\"alertsPerBattle\" must be [min, max] with 0 <= min <= max <= 100");
  p.alertsMin = alerts[0];
  p.alertsMax = alerts[1];
  Require(p.videoWatchProbability >= 0 && p.videoWatchProbability <= 1,
          "\"videoWatchProbability\" must be between 0 and 1");
  Require(p.videoTier >= 0 && p.videoTier <= 3, "\"videoTier\" must be 0 to 3");
  Require(p.showroomEveryBattles >= 0, "\"showroomEveryBattles\" must not be negative");
  return p;
}

PlayerPolicy PlayerPolicy::LoadFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("policy: cannot read " + path);
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded()) throw std::runtime_error("policy: " + path + " is not JSON");
  return FromJson(doc);
}

}  // namespace ringside
