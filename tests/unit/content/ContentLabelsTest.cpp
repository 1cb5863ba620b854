// What a player reads on a control is its first text, or its own picture's caption: every
// control the game ships has one, so no host falls back to an object's name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace ringside {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string Str(const json& object, const char* field) {
  const auto it = object.find(field);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The list under that member (an empty one when there is none), by reference: pointers
// into it stay valid.
const json& ListOf(const json& object, const char* member) {
  static const json none = json::array();
  const auto it = object.find(member);
  return it != object.end() && it->is_array() ? *it : none;
}

const json* ComponentOf(const json& object, const char* type) {
  for (const json& component : ListOf(object, "components"))
    if (Str(component, "type") == type) return &component;
  return nullptr;
}

bool HasText(const json& object) {
  if (const json* text = ComponentOf(object, "Text"); text && !Str(*text, "text").empty())
    return true;
  for (const json& child : ListOf(object, "children"))
    if (HasText(child)) return true;
  return false;
}

void CollectUnlabelled(const json& object, const std::string& path, bool inHud,
                       std::vector<std::string>& out) {
  const std::string here = path + "/" + Str(object, "name");
  // The battle HUD's life bars are sliders no player moves: the HUD block draws them.
  inHud = inHud || ComponentOf(object, "BattleHud") || ComponentOf(object, "BattleHudBase");
  if (ComponentOf(object, "Button") || ComponentOf(object, "Toggle") ||
      (ComponentOf(object, "Slider") && !inHud)) {
    const json* image = ComponentOf(object, "Image");
    // A picture left empty is chosen when the screen shows, with its caption.
    const bool filledLater = image && Str(*image, "picture").empty();
    if (!HasText(object) && !(image && !Str(*image, "caption").empty()) && !filledLater)
      out.push_back(here);
  }
  for (const json& child : ListOf(object, "children")) CollectUnlabelled(child, here, inHud, out);
}

TEST(ContentLabels, EveryShippedControlHasAText) {
  const char* content = std::getenv("RINGSIDE_CONTENT");
  ASSERT_NE(content, nullptr);
  std::vector<std::string> unlabelled;
  for (const char* folder : {"scenes", "prefabs"})
    for (const auto& entry : fs::directory_iterator(fs::path(content) / folder)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      const json file = json::parse(in);
      for (const json& root : ListOf(file, "objects"))
        CollectUnlabelled(root, entry.path().filename().string() + ":", false, unlabelled);
    }
  EXPECT_EQ(unlabelled, std::vector<std::string>{});
}

}  // namespace
}  // namespace ringside
