#include "view/ScreenView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "platform/ads/AdBackend.h"
#include "platform/engine/EngineAll.h"
#include "platform/framework/BattleHudBase.h"
#include "platform/framework/FightFramework.h"
#include "platform/framework/fight/FightLoop.h"

namespace ringside {

namespace {

// Writes a value where it differs and notes the change; equal values cost a compare.
template <class T>
void Put(T& slot, const T& value, bool& changed) {
  if (slot == value) return;
  slot = value;
  changed = true;
}

void PutText(std::string& slot, std::string_view value, bool& changed) {
  if (slot == value) return;
  slot.assign(value);
  changed = true;
}

// The widgets of one object, found in one pass over its components. Widgets are leaf
// types, so their registered type tells them apart (a pointer compare).
struct Widgets {
  Button* button = nullptr;
  Toggle* toggle = nullptr;
  Slider* slider = nullptr;
  Text* text = nullptr;
  Image* image = nullptr;
  RectTransform* rect = nullptr;
  Canvas* canvas = nullptr;
};

struct WidgetTypes {
  const TypeInfo* text;
  const TypeInfo* image;
  const TypeInfo* button;
  const TypeInfo* rect;
  const TypeInfo* toggle;
  const TypeInfo* slider;
  const TypeInfo* canvas;
};

const WidgetTypes& Types() {
  static const WidgetTypes types = [] {
    const TypeRegistry& registry = TypeRegistry::Instance();
    auto of = [&registry](const std::type_info& type) { return registry.Find(type); };
    return WidgetTypes{of(typeid(Text)),          of(typeid(Image)),  of(typeid(Button)),
                       of(typeid(RectTransform)), of(typeid(Toggle)), of(typeid(Slider)),
                       of(typeid(Canvas))};
  }();
  return types;
}

template <class T>
void Take(T*& slot, Component* component) {
  if (!slot) slot = static_cast<T*>(component);
}

Widgets WidgetsOf(const GameObject& object) {
  const WidgetTypes& types = Types();
  Widgets w;
  for (const auto& owned : object.Components()) {
    Component* c = owned.get();
    if (!c->IsAlive()) continue;
    const TypeInfo* type = c->typeInfo();
    if (!type) continue;  // not registered: no widget
    if (type == types.text)
      Take(w.text, c);
    else if (type == types.image)
      Take(w.image, c);
    else if (type == types.button)
      Take(w.button, c);
    else if (type == types.rect)
      Take(w.rect, c);
    else if (type == types.toggle)
      Take(w.toggle, c);
    else if (type == types.slider)
      Take(w.slider, c);
    else if (type == types.canvas)
      Take(w.canvas, c);
  }
  return w;
}

const Text* TextOf(const GameObject& object) {
  const TypeInfo* text = Types().text;
  for (const auto& owned : object.Components())
    if (owned->IsAlive() && owned->typeInfo() == text) return static_cast<Text*>(owned.get());
  return nullptr;
}

// The first non-empty active label of an object and its children: what a control reads.
const Text* FirstText(const GameObject& object) {
  if (const Text* text = TextOf(object); text && !text->text.empty()) return text;
  for (const auto& child : object.Children()) {
    if (!child->activeInHierarchy()) continue;
    if (const Text* found = FirstText(*child)) return found;
  }
  return nullptr;
}

bool HasText(const GameObject& object) { return FirstText(object) != nullptr; }

std::string_view LabelOf(const Ref<Text>& label) {
  const Text* text = label.Get();
  return text && text->gameObject().activeInHierarchy() ? std::string_view(text->text)
                                                        : std::string_view();
}

std::string_view PictureOf(const Ref<Image>& picture) {
  const Image* image = picture.Get();
  return image && image->gameObject().activeInHierarchy() ? std::string_view(image->picture)
                                                          : std::string_view();
}

HudBlock::Life LifeOf(const Ref<Slider>& bar) {
  const Slider* slider = bar.Get();
  if (!slider) return {};
  const float span = slider->maxValue - slider->minValue;
  const float fraction = span <= 0 ? 0 : (slider->value() - slider->minValue) / span;
  return {true, std::clamp(fraction, 0.0f, 1.0f)};
}

// A lit indicator shows the won picture.
HudBlock::Rounds RoundsOf(const std::vector<Ref<Image>>& indicators, const std::string& won) {
  HudBlock::Rounds rounds;
  for (const auto& ref : indicators) {
    const Image* image = ref.Get();
    if (!image) continue;
    if (image->gameObject().activeInHierarchy() && !won.empty() && image->picture == won &&
        rounds.count < 32)
      rounds.won |= 1u << rounds.count;
    ++rounds.count;
  }
  return rounds;
}

ScreenRect RectOf(const RectTransform* rect) {
  return rect ? ScreenRect{rect->anchoredPosition.x, rect->anchoredPosition.y, 0, 0} : ScreenRect{};
}

bool Inside(const GameObject* object, const GameObject& root) {
  for (; object; object = object->parent())
    if (object == &root) return true;
  return false;
}

FrameworkScreen* CurrentScreen() {
  FightFramework* fw = FightFramework::Instance();
  return fw ? fw->GetCurrentScreen() : nullptr;
}

}  // namespace

std::string_view ScreenView::Keys() {
  return "123456789abcdefghijkmnoprstuvwxyz0ABCDEFGHIJKLMNOPRSTUVWXYZ";
}

bool ScreenView::Build(Engine& engine) {
  changed_ = false;
  const std::size_t itemsBefore = itemCount_;
  const std::size_t layersBefore = layerCount_;
  itemCount_ = 0;
  layerCount_ = 0;
  BuildAd();
  if (!ad_.shown) {
    FollowScreenHighlight();
    roots_.clear();
    for (const auto& scene : engine.Scenes())
      for (const auto& root : scene->Roots()) {
        const std::size_t before = roots_.size();
        CollectRoots(*root, false);
        // Labels in the world (a showroom's stand) lie under every canvas.
        if (roots_.size() == before && root->activeInHierarchy() && HasText(*root))
          roots_.push_back({std::numeric_limits<int>::min(), roots_.size(), root.get()});
      }
    // Bottom first: a pop-up or an overlay comes after the screen it covers.
    std::sort(roots_.begin(), roots_.end(), [](const Root& a, const Root& b) {
      return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    hudWidgets_.clear();
    // The battle's HUD, looked up once: asking every component whether it is one would
    // cost more than the rest of the view.
    const FightFramework* fw = FightFramework::Instance();
    hudSource_ = fw ? fw->GetBattleHud() : engine.FindObjectOfType<BattleHudBase>();
    for (const Root& root : roots_) {
      const std::size_t first = itemCount_;
      Visit(*root.object, 0, true);
      if (itemCount_ == first) continue;
      if (layerCount_ == layers_.size()) layers_.emplace_back();
      Layer& layer = layers_[layerCount_++];
      Put(layer.sortingOrder, root.order, changed_);
      Put(layer.first, first, changed_);
      Put(layer.count, itemCount_ - first, changed_);
    }
    AssignKeysAndFocus();
  }
  if (itemCount_ != itemsBefore || layerCount_ != layersBefore) changed_ = true;
  return changed_;
}

void ScreenView::BuildAd() {
  std::optional<PendingShow> show = ads_ ? ads_->PendingShowQuery() : std::nullopt;
  Put(ad_.shown, show.has_value(), changed_);
  if (!show) return;
  Put(ad_.network, show->network, changed_);
  Put(ad_.format, show->format, changed_);
  PutText(ad_.placement, show->placement, changed_);
}

void ScreenView::FollowScreenHighlight() {
  FrameworkScreen* screen = CurrentScreen();
  GameObject* highlight = screen ? screen->HighlightedOption() : nullptr;
  if (highlight == seenHighlight_.Get()) return;
  // The screen's own navigation moved: the focus goes with it.
  seenHighlight_ = highlight;
  if (highlight) focus_ = highlight;
}

void ScreenView::CollectRoots(GameObject& object, bool insideCanvas) {
  if (!object.activeInHierarchy()) return;
  if (const Canvas* canvas = WidgetsOf(object).canvas; canvas && !insideCanvas) {
    roots_.push_back({canvas->sortingOrder, roots_.size(), &object});
    return;
  }
  for (const auto& child : object.Children()) CollectRoots(*child, insideCanvas);
}

ScreenItem& ScreenView::NextItem(ItemKind kind, GameObject& object, int depth,
                                 const RectTransform* rect) {
  if (itemCount_ == items_.size()) {
    items_.emplace_back();
    changed_ = true;
  }
  ScreenItem& item = items_[itemCount_++];
  Put(item.kind, kind, changed_);
  if (item.object.Get() != &object) {
    item.object = Ref<GameObject>(&object);
    changed_ = true;
  }
  Put(item.depth, depth, changed_);
  Put(item.rect, RectOf(rect), changed_);
  return item;
}

bool ScreenView::DrawnByHud(const GameObject& object) const {
  return std::find(hudWidgets_.begin(), hudWidgets_.end(), &object) != hudWidgets_.end();
}

void ScreenView::Visit(GameObject& object, int depth, bool layerRoot) {
  if (!object.activeInHierarchy() || DrawnByHud(object)) return;
  const Widgets w = WidgetsOf(object);
  if (hudSource_ && &hudSource_->gameObject() == &object)
    AddHud(*hudSource_, object, depth, w.rect);

  // A control reads its first label; that label is not listed again below it.
  const Text* label = nullptr;
  bool listed = true;
  auto control = [&](ItemKind kind) -> ScreenItem& {
    label = FirstText(object);
    ScreenItem& item = NextItem(kind, object, depth, w.rect);
    std::string_view caption = label ? std::string_view(label->text) : std::string_view();
    if (caption.empty() && w.image) caption = w.image->caption;  // a picture button
    PutText(item.caption, caption, changed_);
    PutText(item.picture, w.image ? std::string_view(w.image->picture) : std::string_view(),
            changed_);
    return item;
  };
  if (const Button* button = w.button; button && button->enabled()) {
    ScreenItem& item = control(ItemKind::Button);
    Put(item.interactable, button->interactable, changed_);
    Put(item.locked, button->locked, changed_);
  } else if (const Toggle* toggle = w.toggle; toggle && toggle->enabled()) {
    ScreenItem& item = control(ItemKind::Toggle);
    Put(item.interactable, true, changed_);
    Put(item.locked, false, changed_);
    Put(item.on, toggle->isOn(), changed_);
  } else if (const Slider* slider = w.slider; slider && slider->enabled()) {
    ScreenItem& item = control(ItemKind::Slider);
    Put(item.interactable, true, changed_);
    Put(item.locked, false, changed_);
    Put(item.value, slider->value(), changed_);
    Put(item.minValue, slider->minValue, changed_);
    Put(item.maxValue, slider->maxValue, changed_);
    Put(item.wholeNumbers, slider->wholeNumbers, changed_);
  } else if (const Text* text = w.text; text && !text->text.empty()) {
    ScreenItem& item = NextItem(ItemKind::Text, object, depth, w.rect);
    PutText(item.caption, text->text, changed_);
    PutText(item.picture, {}, changed_);
  } else if (const Image* image = w.image; image && !image->caption.empty()) {
    ScreenItem& item = NextItem(ItemKind::Picture, object, depth, w.rect);
    PutText(item.caption, image->caption, changed_);
    PutText(item.picture, image->picture, changed_);
  } else {
    listed = false;  // decoration, an empty label or a container
  }
  // A layer's root is the canvas itself: its children start at the layer's left edge
  // unless the root is a widget of its own (a panel that is one big button).
  const int childDepth = layerRoot && !listed ? depth : depth + 1;
  for (const auto& child : object.Children()) {
    if (label && child.get() == &label->gameObject() && !WidgetsOf(*child).button) {
      for (const auto& grandchild : child->Children()) Visit(*grandchild, childDepth + 1, false);
      continue;
    }
    Visit(*child, childDepth, false);
  }
}

void ScreenView::AddHud(const BattleHudBase& hud, GameObject& object, int depth,
                        const RectTransform* rect) {
  ScreenItem& item = NextItem(ItemKind::Hud, object, depth, rect);
  PutText(item.caption, {}, changed_);
  PutText(item.picture, {}, changed_);
  Put(hud_.rect, item.rect, changed_);
  PutText(hud_.name1, LabelOf(hud.namePlayer1), changed_);
  PutText(hud_.name2, LabelOf(hud.namePlayer2), changed_);
  PutText(hud_.timer, LabelOf(hud.timer), changed_);
  PutText(hud_.portrait1, PictureOf(hud.portraitPlayer1), changed_);
  PutText(hud_.portrait2, PictureOf(hud.portraitPlayer2), changed_);
  Put(hud_.life1, LifeOf(hud.lifeBarPlayer1), changed_);
  Put(hud_.life2, LifeOf(hud.lifeBarPlayer2), changed_);
  Put(hud_.rounds1, RoundsOf(hud.wonRoundsPlayer1, hud.wonRoundPicture), changed_);
  Put(hud_.rounds2, RoundsOf(hud.wonRoundsPlayer2, hud.wonRoundPicture), changed_);
  const FightFramework* fw = FightFramework::Instance();
  const FightLoop* fight = fw ? fw->GetFightLoop() : nullptr;
  const bool fighting = fight && fight->IsRunning();
  Put(hud_.fighting, fighting, changed_);
  if (fighting) {
    const float half = fight->config().stageHalfWidth > 0 ? fight->config().stageHalfWidth : 5.0f;
    auto at = [half](float position) {
      return std::clamp((position + half) / (2 * half), 0.0f, 1.0f);
    };
    Put(hud_.stage1, at(fight->fighter(1).position), changed_);
    Put(hud_.stage2, at(fight->fighter(2).position), changed_);
  }
  PutText(hud_.alert1, LabelOf(hud.player1Alert.text), changed_);
  PutText(hud_.alert2, LabelOf(hud.player2Alert.text), changed_);
  PutText(hud_.mainAlert, LabelOf(hud.mainAlert.text), changed_);
  PutText(hud_.info, LabelOf(hud.info), changed_);
  auto remember = [this](const auto& ref) {
    if (const auto* widget = ref.Get()) hudWidgets_.push_back(&widget->gameObject());
  };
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

void ScreenView::AssignKeysAndFocus() {
  const std::string_view keys = Keys();
  std::size_t next = 0;
  const GameObject* focus = focus_.Get();
  for (std::size_t i = 0; i < itemCount_; ++i) {
    ScreenItem& item = items_[i];
    char key = '\0';
    if (item.Pressable() && next < keys.size()) key = keys[next++];
    Put(item.key, key, changed_);
    Put(item.focused, item.Pressable() && item.object.Get() == focus, changed_);
  }
}

const ScreenItem* ScreenView::ItemForKey(char key) const {
  if (key == '\0') return nullptr;
  for (const ScreenItem& item : Items())
    if (item.key == key) return &item;
  return nullptr;
}

const ScreenItem* ScreenView::ItemFor(const GameObject* object) const {
  if (!object) return nullptr;
  for (const ScreenItem& item : Items())
    if (item.object.Get() == object) return &item;
  return nullptr;
}

const ScreenItem* ScreenView::Focused() const { return ItemFor(focus_.Get()); }

const ScreenView::Layer* ScreenView::LayerOf(const ScreenItem& item) const {
  const auto index = static_cast<std::size_t>(&item - items_.data());
  for (const Layer& layer : Layers())
    if (index >= layer.first && index < layer.first + layer.count) return &layer;
  return nullptr;
}

void ScreenView::SetFocus(GameObject* object) {
  focus_ = object;
  FrameworkScreen* screen = CurrentScreen();
  if (object && screen && Inside(object, screen->gameObject())) {
    screen->HighlightOption(object);
    seenHighlight_ = object;
  }
}

bool ScreenView::FocusIsTheScreens() const {
  const FrameworkScreen* screen = CurrentScreen();
  const GameObject* focus = focus_.Get();
  return focus && screen && screen->HighlightedOption() == focus;
}

}  // namespace ringside
