#include "play/TerminalView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/EngineAll.h"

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
  std::vector<Layer> layers;
  for (const auto& scene : engine.Scenes())
    for (const auto& root : scene->Roots()) CollectLayers(*root, layers, false);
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
  if (!object.activeInHierarchy()) return;
  const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  if (auto* button = object.GetComponent<Button>(); button && button->enabled()) {
    std::string label = FirstText(object);
    if (label.empty()) label = object.name();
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
      if (child->GetComponent<Text>() && !child->GetComponent<Button>() &&
          FirstText(*child) == label)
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

Button* TerminalView::ButtonForKey(char key) const {
  for (const auto& b : buttons_)
    if (b.key == key) return b.button.Get();
  return nullptr;
}

}  // namespace ringside
