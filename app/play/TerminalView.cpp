#include "play/TerminalView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/EngineAll.h"
#include "platform/framework/BattleHudBase.h"
#include "platform/framework/FightFramework.h"
#include "platform/framework/fight/FightLoop.h"

namespace ringside {

namespace {
struct Layer {
  int order;
  std::size_t sequence;
  GameObject* root;
};

void CollectLayers(GameObject& object, std::vector<Layer>& layers, bool insideCanvas) {
  if (!object.activeInHierarchy()) return;
  auto* canvas = object.GetComponent<Canvas>();
  if (canvas && !insideCanvas) {
    layers.push_back({canvas->sortingOrder, layers.size(), &object});
    return;
  }
  for (const auto& child : object.Children()) CollectLayers(*child, layers, insideCanvas);
}

std::string FirstText(const GameObject& object) {
  if (auto* text = object.GetComponent<Text>(); text && !text->text.empty()) return text->text;
  for (const auto& child : object.Children()) {
    if (!child->activeInHierarchy()) continue;
    std::string found = FirstText(*child);
    if (!found.empty()) return found;
  }
  return {};
}

std::string Bar(float value, float min, float max, int width) {
  float span = max - min;
  int filled = span <= 0 ? 0 : static_cast<int>(std::lround((value - min) / span * width));
  filled = std::clamp(filled, 0, width);
  return "[" + std::string(static_cast<std::size_t>(filled), '#') +
         std::string(static_cast<std::size_t>(width - filled), '.') + "]";
}

// A lock overlay on a button: an active child picture named like a lock.
const GameObject* LockOf(const GameObject& button) {
  for (const auto& child : button.Children()) {
    if (!child->activeInHierarchy()) continue;
    const auto* image = child->GetComponent<Image>();
    if (image && (image->picture.find("lock") != std::string::npos || child->name() == "Lock"))
      return child.get();
  }
  return nullptr;
}

// Multi-line labels become several lines.
void AddText(std::vector<TerminalView::Line>& lines, const std::string& indent,
             const std::string& text, TerminalView::Style style) {
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    lines.push_back({indent + text.substr(start, end - start), style});
    if (end == std::string::npos) break;
    start = end + 1;
  }
}
}  // namespace

const std::string& TerminalView::ButtonKeys() {
  static const std::string keys = "123456789abcdefghijkmnoprstuvwxyz0";
  return keys;
}

void TerminalView::Build(Engine& engine) {
  lines_.clear();
  buttons_.clear();
  drawn_.clear();
  if (adOverlay_) {
    AddAdOverlay();
    return;  // a full-screen ad covers the game
  }
  std::vector<Layer> layers;
  for (const auto& scene : engine.Scenes())
    for (const auto& root : scene->Roots()) {
      const std::size_t before = layers.size();
      CollectLayers(*root, layers, false);
      // Labels in the world (a showroom's stand) lie under every canvas.
      if (layers.size() == before && root->activeInHierarchy() && !FirstText(*root).empty())
        layers.push_back({std::numeric_limits<int>::min(), layers.size(), root.get()});
    }
  // The top canvas first: a pop-up or an ad overlay is what the player looks at.
  std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
    return a.order != b.order ? a.order > b.order : a.sequence > b.sequence;
  });
  for (const Layer& layer : layers) {
    std::size_t before = lines_.size();
    for (const auto& child : layer.root->Children()) Visit(*child, 0);
    if (lines_.size() > before) lines_.push_back({"", Style::Normal});
  }
}

void TerminalView::Visit(GameObject& object, int depth) {
  if (!object.activeInHierarchy() || drawn_.count(&object)) return;
  const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  if (auto* hud = object.GetComponent<BattleHudBase>()) AddHud(*hud, depth);
  if (auto* button = object.GetComponent<Button>(); button && button->enabled()) {
    const std::string text = FirstText(object);
    std::string label = text;
    // A picture button (a fighter's portrait) shows its picture's name.
    if (const auto* image = object.GetComponent<Image>();
        label.empty() && image && !image->picture.empty())
      label = "<" + image->picture + ">";
    if (label.empty()) label = object.name();
    const GameObject* lock = LockOf(object);
    if (lock) label += "  (locked)";
    std::size_t index = buttons_.size();
    const std::string& keys = ButtonKeys();
    if (index < keys.size()) {
      char key = keys[index];
      buttons_.push_back({key, Ref<Button>(button)});
      lines_.push_back({indent + "[" + std::string(1, key) + "] " + label,
                        button->interactable ? Style::Button : Style::Disabled});
    } else {
      lines_.push_back({indent + "[ ] " + label, Style::Disabled});
    }
    // A button's own label is shown in its line; its other children still show.
    for (const auto& child : object.Children()) {
      if (!child->activeInHierarchy()) continue;
      if (child.get() == lock) continue;
      if (child->GetComponent<Text>() && !child->GetComponent<Button>() &&
          FirstText(*child) == text)
        continue;
      Visit(*child, depth + 1);
    }
    return;
  }
  if (auto* text = object.GetComponent<Text>(); text && !text->text.empty()) {
    AddText(lines_, indent, text->text, depth == 0 ? Style::Title : Style::Normal);
  } else if (auto* slider = object.GetComponent<Slider>()) {
    lines_.push_back({indent + object.name() + " " +
                          Bar(slider->value(), slider->minValue, slider->maxValue, 20),
                      Style::Normal});
  } else if (auto* toggle = object.GetComponent<Toggle>()) {
    lines_.push_back({indent + (toggle->isOn() ? "[x] " : "[ ] ") + object.name(), Style::Normal});
  } else if (auto* image = object.GetComponent<Image>(); image && !image->picture.empty()) {
    lines_.push_back({indent + "<" + image->picture + ">", Style::Dim});
  }
  for (const auto& child : object.Children()) Visit(*child, depth + 1);
}

namespace {
std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string LabelOf(const Ref<Text>& label) {
  const Text* text = label.Get();
  return text && text->gameObject().activeInHierarchy() ? text->text : std::string();
}

// Won rounds as stars: a lit indicator shows the won picture.
std::string WonRounds(const std::vector<Ref<Image>>& indicators, const std::string& won) {
  std::string marks;
  for (const auto& ref : indicators) {
    const Image* image = ref.Get();
    if (!image) continue;
    marks += image->gameObject().activeInHierarchy() && !won.empty() && image->picture == won ? '*'
                                                                                              : '-';
  }
  return marks;
}

// The fighters on the stage line, player 1 as 1 and player 2 as 2.
std::string StageLine(const FightLoop& fight, int width) {
  std::string line(static_cast<std::size_t>(width), '_');
  const float half = fight.config().stageHalfWidth > 0 ? fight.config().stageHalfWidth : 5.0f;
  for (int player = 1; player <= 2; ++player) {
    float at = (fight.fighter(player).position + half) / (2 * half);
    int column = std::clamp(static_cast<int>(std::lround(at * (width - 1))), 0, width - 1);
    line[static_cast<std::size_t>(column)] = static_cast<char>('0' + player);
  }
  return "|" + line + "|";
}
}  // namespace

void TerminalView::AddHud(const BattleHudBase& hud, int depth) {
  constexpr int kBar = 24;
  const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  auto remember = [this](const auto& ref) {
    if (const auto* widget = ref.Get()) drawn_.insert(&widget->gameObject());
  };
  auto bar = [&](const Ref<Slider>& ref) {
    const Slider* slider = ref.Get();
    return slider ? Bar(slider->value(), slider->minValue, slider->maxValue, kBar)
                  : std::string(kBar + 2, ' ');
  };
  const std::string name1 = LabelOf(hud.namePlayer1), name2 = LabelOf(hud.namePlayer2);
  const std::string timer = LabelOf(hud.timer);
  lines_.push_back(
      {indent + Padded(name1, kBar + 2) + "  " + Padded(timer, 4) + "  " + name2, Style::Title});
  lines_.push_back(
      {indent + bar(hud.lifeBarPlayer1) + "  " + Padded("", 4) + "  " + bar(hud.lifeBarPlayer2),
       Style::Normal});
  lines_.push_back(
      {indent + Padded("won " + WonRounds(hud.wonRoundsPlayer1, hud.wonRoundPicture), kBar + 2) +
           "        won " + WonRounds(hud.wonRoundsPlayer2, hud.wonRoundPicture),
       Style::Normal});
  if (FightFramework* fw = FightFramework::Instance())
    if (const FightLoop* fight = fw->GetFightLoop(); fight && fight->IsRunning())
      lines_.push_back({indent + StageLine(*fight, 2 * kBar + 8), Style::Dim});
  const std::string alert1 = LabelOf(hud.player1Alert.text);
  const std::string alert2 = LabelOf(hud.player2Alert.text);
  const std::string main = LabelOf(hud.mainAlert.text);
  if (!alert1.empty() || !alert2.empty())
    lines_.push_back({indent + Padded(alert1, kBar + 10) + alert2, Style::Alert});
  if (!main.empty()) lines_.push_back({indent + "  >> " + main + " <<", Style::Alert});
  const std::string info = LabelOf(hud.info);
  if (!info.empty()) lines_.push_back({indent + info, Style::Normal});
  remember(hud.namePlayer1);
  remember(hud.namePlayer2);
  remember(hud.portraitPlayer1);
  remember(hud.portraitPlayer2);
  remember(hud.lifeBarPlayer1);
  remember(hud.lifeBarPlayer2);
  remember(hud.timer);
  remember(hud.info);
  remember(hud.player1Alert.text);
  remember(hud.player2Alert.text);
  remember(hud.mainAlert.text);
  for (const auto& ref : hud.wonRoundsPlayer1) remember(ref);
  for (const auto& ref : hud.wonRoundsPlayer2) remember(ref);
}

void TerminalView::AddAdOverlay() {
  const PendingShow& show = *adOverlay_;
  const std::string rule(48, '=');
  lines_.push_back({rule, Style::Alert});
  lines_.push_back({"  AD  " + std::string(AdNetworkName(show.network)) + " " +
                        std::string(AdFormatName(show.format)) +
                        (show.placement.empty() ? std::string() : " (" + show.placement + ")"),
                    Style::Title});
  lines_.push_back({"", Style::Normal});
  lines_.push_back({std::string("  [") + kWatchKey + "] watch to the end", Style::Button});
  lines_.push_back({std::string("  [") + kSkipKey + "] skip", Style::Button});
  lines_.push_back({std::string("  [") + kCloseKey + "] close", Style::Button});
  lines_.push_back({std::string("  [") + kTapKey + "] watch and tap the ad", Style::Button});
  lines_.push_back({std::string("  [") + kLeaveKey + "] tap the ad and leave for the advertiser",
                    Style::Button});
  lines_.push_back({rule, Style::Alert});
}

Button* TerminalView::ButtonForKey(char key) const {
  for (const auto& b : buttons_)
    if (b.key == key) return b.button.Get();
  return nullptr;
}

}  // namespace ringside
