#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace ringside {

// One self-contained HTML page for a report document: the charting library and the
// document inlined, so it opens from disk with no network. Each chart has its title, axis
// names with units, and its table of numbers beside it; the tables no chart draws follow.
// A chart that has drawn marks its canvas with data-drawn="yes".
class ReportPage {
 public:
  static std::string Render(const nlohmann::json& document, const std::string& chartJs);
};

}  // namespace ringside
