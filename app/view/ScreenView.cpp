/*
 * Flattens the active widget tree into a list of screen items, grouped into layers from bottom to
 * top, then settles which key presses each item and which one holds the keyboard focus. Build runs
 * the pass in a fixed order: banner, canvas scale, pending ad, then, with no ad up, roots, items,
 * covered layers and finally keys and focus, since each step reads what the earlier ones stored.
 * Items, layers and the HUD block live on between passes and are written through Put and PutText,
 * which is how Build can report whether anything changed. A layer is a range of indexes into the
 * item list, so lookups by item, key or object work on the result of the last pass.
 */
#include "view/ScreenView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/ads/AdBackend.h"
#include "platform/ads/AdSimulator.h"
#include "platform/engine/EngineAll.h"
#include "platform/framework/BattleHudBase.h"
#include "platform/framework/FightFramework.h"
#include "platform/framework/FighterRecord.h"
#include "platform/framework/StageRecord.h"
#include "platform/framework/fight/FightLoop.h"
#include "platform/framework/fight/FightMove.h"
#include "scene/WayBack.h"
#include "view/PlayerTwoKeys.h"

namespace ringside {

namespace {

// Writes a value where it differs and notes the change; equal values cost a compare.
constexpr float kPhoneShortSideDp = 360;

// The flag is raised here but never cleared, so one flag can run through a whole pass; Build
// resets it at the start. T is deduced from slot and value alike, so both must have the same type:
// a float slot needs 0.0f, not 0.
template <class T>
void Put(T& slot, const T& value, bool& changed) {
  if (slot == value) return;
  slot = value;
  changed = true;
}

// Takes a view, so comparing builds no temporary string; the text is copied into the slot when it
// differs.
void PutText(std::string& slot, std::string_view value, bool& changed) {
  if (slot == value) return;
  slot.assign(value);
  changed = true;
}

// A widget of an object, found by its registered type (a pointer compare): widgets are leaf
// types, and a cast for every component of every frame costs more than the rest of the view.
template <class T>
T* WidgetOf(const GameObject& object) {
  // Looked up once per T, at the first call. If T is not registered by then, this T goes through
  // GetComponent for the rest of the run.
  static const TypeInfo* const type = TypeRegistry::Instance().Find(typeid(T));
  if (!type) return object.GetComponent<T>();
  // The match is exact, so a class derived from T is not found on this path. That exactness is
  // also what permits the static_cast.
  for (const auto& component : object.Components())
    if (component->IsAlive() && component->typeInfo() == type)
      return static_cast<T*>(component.get());
  return nullptr;
}

// The first non-empty active label of an object and its children: what a control reads.
const Text* FirstText(const GameObject& object) {
  // The object's own text wins over its children's, and the search goes depth first. Whether the
  // object itself is active is not checked here, just its children, so callers check it
  // beforehand.
  if (auto* text = WidgetOf<Text>(object); text && !text->text.empty()) return text;
  for (const auto& child : object.Children()) {
    if (!child->activeInHierarchy()) continue;
    if (const Text* found = FirstText(*child)) return found;
  }
  return nullptr;
}

bool HasText(const GameObject& object) { return FirstText(object) != nullptr; }

// The view points into the label's own string and is good until that text changes, so callers copy
// it at once through PutText. A missing or hidden label reads as empty.
std::string_view LabelOf(const Ref<Text>& label) {
  const Text* text = label.Get();
  return text && text->gameObject().activeInHierarchy() ? std::string_view(text->text)
                                                        : std::string_view();
}

// Gives the bar's value as a share of its range: with ends 0 and 200, a value of 50 gives 0.25. A
// range of zero or less gives 0 instead of dividing by it.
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
    // Bit n stands for the n-th indicator that exists, counted from 0: the first and third lit
    // give binary 101, which is 5. Without the check on an empty won picture, indicators that have
    // no picture would count as won. The limit of 32 keeps the shift within the width of an
    // unsigned int; later indicators are still counted.
    if (image->gameObject().activeInHierarchy() && !won.empty() && image->picture == won &&
        rounds.count < 32)
      rounds.won |= 1u << rounds.count;
    ++rounds.count;
  }
  return rounds;
}

// Decides, for LocalRect, whether an object without a rect transform shrinks to a point or passes
// its parent's rectangle on.
bool IsWidget(const GameObject& object) {
  return WidgetOf<Text>(object) || WidgetOf<Image>(object) || WidgetOf<Button>(object) ||
         WidgetOf<Toggle>(object) || WidgetOf<Slider>(object) || WidgetOf<InputField>(object);
}

// Inside its parent's rectangle. Without a rect transform a container fills its parent
// and a widget is a point at the parent's centre (drawn at its natural size there), so
// a widget the content has not placed yet covers nothing.
Rect LocalRect(const GameObject& object, const Rect& parent) {
  if (const auto* rect = WidgetOf<RectTransform>(object)) return rect->RectIn(parent);
  // In a parent at 0, 0 of 800 by 600, an unplaced label lands at 400, 300 with no size.
  if (IsWidget(object)) return {parent.x + parent.width / 2, parent.y + parent.height / 2, 0, 0};
  return parent;
}

// Share of an action done: step 3 of 12 gives 0.25, and a step past the end stays at 1. The casts
// avoid integer division, and a length of zero gives 0.
float Through(int step, int steps) {
  return steps > 0 ? std::clamp(static_cast<float>(step) / static_cast<float>(steps), 0.0f, 1.0f)
                   : 0.0f;
}

// The order of the tests decides moves that fit several: a throw comes before everything, and an
// airborne special draws as an air punch or kick because the stance is tested before the motion.
FighterPose AttackPose(const FightMove& move) {
  const bool punch = move.button == MoveButton::LightPunch || move.button == MoveButton::HeavyPunch;
  if (move.IsThrow()) return FighterPose::Throw;
  if (move.stance == MoveStance::Air) return punch ? FighterPose::AirPunch : FighterPose::AirKick;
  if (move.motion == MoveMotion::DragonPunch) return FighterPose::Uppercut;
  if (move.IsSpecial()) return punch ? FighterPose::Lunge : FighterPose::Kick;
  if (move.stance == MoveStance::Crouch) {
    // A crouching punch whose hit box reaches above 1500 draws as an uppercut: one starting at 900
    // with a height of 700 reaches 1600 and qualifies.
    if (punch && move.hit.y + move.hit.h > 1500) return FighterPose::Uppercut;
    return punch ? FighterPose::LowPunch : FighterPose::Sweep;
  }
  return punch ? FighterPose::Punch : FighterPose::Kick;
}

// How a host draws the fighter this step, and how far through the pose it is.
FighterPose PoseOf(const FightLoop& fight, const Fighter& f, float& progress) {
  // Cases that set no progress of their own leave it at 0.
  progress = 0;
  const FightMove* move = fight.CurrentMove(f);
  switch (f.action) {
    case FighterAction::Down:
      return FighterPose::KnockedOut;
    case FighterAction::Attack:
    case FighterAction::Throwing:
      if (!move) return FighterPose::Idle;
      // A throw in progress is held at the middle of its pose, whatever its step.
      progress = f.action == FighterAction::Throwing ? 0.5f : Through(f.actionStep, move->total());
      return AttackPose(*move);
    case FighterAction::Air:
      // In the air the move decides: with one, its own length times the pose; without one it is a
      // plain jump, timed by airStep against the jump length of that player's kit.
      if (move) {
        progress = Through(f.actionStep, move->total());
        return AttackPose(*move);
      }
      progress = Through(f.airStep, fight.kit(f.player).jumpSteps);
      return FighterPose::Jump;
    case FighterAction::JumpStart:
    case FighterAction::Land:
      return FighterPose::Crouch;
    case FighterAction::Dash:
      progress = Through(f.actionStep, f.actionSteps);
      return FighterPose::Dash;
    case FighterAction::Crouch:
      return f.guard ? FighterPose::CrouchBlock : FighterPose::Crouch;
    case FighterAction::HitStun:
      if (f.height > 0) return FighterPose::Fall;
      // Stun runs backwards: step 3 of 12 gives 0.75 and the last step gives 0, so the pose starts
      // full and fades out.
      progress = 1 - Through(f.actionStep, f.actionSteps);
      return FighterPose::Hit;
    case FighterAction::BlockStun:
      progress = 1 - Through(f.actionStep, f.actionSteps);
      return f.crouching ? FighterPose::CrouchBlock : FighterPose::Block;
    case FighterAction::Parried:
      progress = Through(f.actionStep, f.actionSteps);
      return FighterPose::Parry;
    case FighterAction::KnockDown:
      progress = Through(f.actionStep, f.actionSteps);
      return FighterPose::KnockedDown;
    case FighterAction::WakeUp:
      progress = Through(f.actionStep, f.actionSteps);
      return FighterPose::WakeUp;
    case FighterAction::Thrown:
      return FighterPose::Thrown;
    case FighterAction::Walk:
      return f.guard ? FighterPose::Block : FighterPose::Walk;
    case FighterAction::Idle:
      return f.guard && f.guard != 0 && f.parrySteps > 0 ? FighterPose::Block : FighterPose::Idle;
  }
  // An action with no case above draws as idle.
  return FighterPose::Idle;
}

// Player 1's last inputs as the training room shows them, newest first: the direction as
// a numpad digit from the fighter's side (6 forward, 2 down, 5 none) and the buttons.
std::string_view InputLine(const Fighter& f, std::array<char, 96>& room) {
  // Fills the caller's array and returns a view into it, so the array must outlive the view. Text
  // that no longer fits is dropped, which leaves at most 95 characters of the 96.
  std::size_t at = 0;
  auto put = [&](std::string_view text) {
    for (char c : text)
      if (at + 1 < room.size()) room[at++] = c;
  };
  std::uint16_t last = 0xffff;
  int shown = 0;
  for (int back = 0; back < Fighter::kHistory && shown < 8; ++back) {
    const std::uint16_t bits = f.InputAgo(back);
    // Neighbouring steps with the same input make one entry, so a direction held for many steps
    // takes one of the eight places.
    if (bits == last) continue;
    last = bits;
    const FightInput in = FightInput::Unpack(bits);
    // Multiplying by facing turns left and right into back and forward. Holding left and down
    // while facing left gives 5 + (-1 * -1) + 3 * -1 = 3, down and forward, the same digit as
    // right and down while facing right.
    const char digit = static_cast<char>('0' + 5 + in.horizontal * f.facing + 3 * in.vertical);
    if (shown++ > 0) put(" ");
    put(std::string_view(&digit, 1));
    if (in.lightPunch) put("LP");
    if (in.heavyPunch) put("HP");
    if (in.lightKick) put("LK");
    if (in.heavyKick) put("HK");
    if (in.block) put("B");
    if (in.grab) put("T");
  }
  return {room.data(), at};
}

// The same colour, darker: the second fighter of a mirror match.
Color Darker(Color color) {
  // The product is worked out as an int, so it cannot overflow the byte: 200 becomes 600 / 5 =
  // 120. Alpha is kept, so the figure is no more transparent than before.
  auto half = [](std::uint8_t part) { return static_cast<std::uint8_t>(part * 3 / 5); };
  return {half(color.r), half(color.g), half(color.b), color.a};
}

// An object counts as inside itself; a null object is inside nothing.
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
  // Pressable items take these 59 keys in this order, starting from the bottom layer, so
  // reordering the string moves the keys on screen. The letters l, q and Q are left out. Once the
  // list runs out, further controls get no key.
  return "123456789abcdefghijkmnoprstuvwxyz0ABCDEFGHIJKLMNOPRSTUVWXYZ";
}

void ScreenView::SetScreenSize(float width, float height) {
  // At least one pixel each way: a size of zero would give BuildBanner a banner of zero size to
  // divide by.
  screenWidth_ = std::max(width, 1.0f);
  screenHeight_ = std::max(height, 1.0f);
}

void ScreenView::SetUpCanvas(const Engine& engine) {
  // Without a framework the canvas still scales, by the default settings.
  const FightFramework* fw = FightFramework::Instance();
  static const CanvasScalingSettings kDefaults;
  const bool scales = !fw || fw->screens.canvasScaling;
  const CanvasScalingSettings& scaling = fw ? fw->screens.canvasScalingSettings : kDefaults;
  // The game is laid out on the screen less the banner's strip.
  const float strip = banner_.shown ? banner_.strip.height : 0;
  // A strip at the top pushes the layout down; one at the bottom just shortens it.
  Put(layoutTop_, banner_.shown && banner_.top ? strip : 0.0f, changed_);
  // Each value feeds the next, so the order matters: height, then scale, then canvas. On a 1080 by
  // 1920 screen with a strip of 100, the layout is 1820 high, and a scale of 2 makes the canvas
  // 540 by 910.
  Put(layoutHeight_, std::max(screenHeight_ - strip, 1.0f), changed_);
  Put(scale_, scales ? scaling.ScaleFor(screenWidth_, layoutHeight_) : 1.0f, changed_);
  Put(canvas_, Rect{0, 0, screenWidth_ / scale_, layoutHeight_ / scale_}, changed_);
  Put(fade_, fw ? fw->cameraFade().Alpha(engine) : 0.0f, changed_);
}

Rect ScreenView::RootRect(const GameObject& root) const {
  // A layer fills the screen unless its root is placed (a panel on a canvas of its own).
  const auto* rect = WidgetOf<RectTransform>(root);
  return rect ? rect->RectIn(canvas_) : canvas_;
}

Rect ScreenView::Place(const GameObject& object, const GameObject* root) const {
  // Climbs to the root, or to an object with no parent, then nests each rectangle in its parent's
  // on the way back. Visit arrives at such rectangles without climbing, by handing the parent's
  // down.
  if (&object == root || !object.parent()) return RootRect(object);
  return LocalRect(object, Place(*object.parent(), root));
}

std::optional<ScreenRect> ScreenView::Locate(const GameObject& object) const {
  if (!object.activeInHierarchy()) return std::nullopt;
  // Searches the roots gathered by the last pass that had no ad up; an object under none of them
  // has no place.
  for (const Root& root : roots_)
    if (Inside(&object, *root.object)) return ToScreen(Place(object, root.object));
  return std::nullopt;
}

ScreenRect ScreenView::ToScreen(const Rect& rect) const {
  // The layout's y grows upwards from the bottom and the screen's downwards from the top, so the
  // rectangle's upper edge becomes its y. With a canvas 900 high, scale 2 and no strip on top, a
  // rectangle at y 100 with height 50 starts at (900 - 100 - 50) * 2 = 1500.
  return {rect.x * scale_, layoutTop_ + (canvas_.height - rect.y - rect.height) * scale_,
          rect.width * scale_, rect.height * scale_};
}

TextLook ScreenView::LookOf(const Text* text) const {
  if (!text) return {};
  return {static_cast<float>(text->fontSize) * scale_, text->color, text->alignment, text->bold};
}

bool ScreenView::Build(Engine& engine) {
  // Cleared once per pass; whatever the steps below write can raise it again.
  changed_ = false;
  BuildBanner(engine);
  SetUpCanvas(engine);
  // Kept to notice a list that got shorter: items that go away write no slot, so the count alone
  // gives them away.
  const std::size_t itemsBefore = itemCount_;
  const std::size_t layersBefore = layerCount_;
  itemCount_ = 0;
  layerCount_ = 0;
  BuildAd();
  // With an ad up, the counts stay at zero, so there is nothing to draw or press under it. The
  // focus references are left alone and are there when the ad closes.
  if (!ad_.shown) {
    // Comes before the items are built, so a highlight the screen has moved is marked as focused
    // in this same pass.
    FollowScreenHighlight();
    roots_.clear();
    for (const auto& scene : engine.Scenes())
      for (const auto& root : scene->Roots()) {
        // If the count has not grown after CollectRoots, there is no active canvas under this
        // root, and its labels are taken as labels in the world.
        const std::size_t before = roots_.size();
        CollectRoots(*root, false);
        // Labels in the world (a showroom's stand) lie under every canvas.
        if (roots_.size() == before && root->activeInHierarchy() && HasText(*root))
          roots_.push_back({std::numeric_limits<int>::min(), roots_.size(), root.get()});
      }
    // Bottom first: a pop-up or an overlay comes after the screen it covers.
    std::sort(roots_.begin(), roots_.end(), [](const Root& a, const Root& b) {
      // std::sort may reorder equal elements, so the sequence number breaks ties and canvases of
      // the same order keep the order in which the tree lists them.
      return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    // AddHud fills this during the walk, when it meets the HUD's object, so Visit can skip those
    // widgets from then on. It must start empty, or widgets of an earlier HUD would stay hidden.
    hudWidgets_.clear();
    // The battle's HUD, looked up once: asking every component whether it is one would
    // cost more than the rest of the view.
    const FightFramework* fw = FightFramework::Instance();
    hudSource_ = fw ? fw->GetBattleHud() : engine.FindObjectOfType<BattleHudBase>();
    for (const Root& root : roots_) {
      const std::size_t first = itemCount_;
      // A layer's root fills the screen.
      layerRoot_ = root.object;
      Visit(*root.object, 0, true, canvas_);
      // A root that produced no items makes no layer, so a layer has at least one item.
      if (itemCount_ == first) continue;
      // Layers are reused from pass to pass and the list does not shrink here; layerCount_ says
      // how many are in use.
      if (layerCount_ == layers_.size()) layers_.emplace_back();
      Layer& layer = layers_[layerCount_++];
      Put(layer.sortingOrder, root.order, changed_);
      Put(layer.first, first, changed_);
      Put(layer.count, itemCount_ - first, changed_);
    }
    layerRoot_ = nullptr;
    // Has to come before the keys and the focus, which both depend on whether a layer is covered.
    MarkCoveredLayers();
    AssignKeysAndFocus();
  }
  if (itemCount_ != itemsBefore || layerCount_ != layersBefore) changed_ = true;
  return changed_;
}

void ScreenView::BuildAd() {
  std::optional<PendingShow> show = ads_ ? ads_->PendingShowQuery() : std::nullopt;
  // With no show pending, the other fields keep their last values, so shown has to be read first.
  Put(ad_.shown, show.has_value(), changed_);
  if (!show) return;
  Put(ad_.network, show->network, changed_);
  Put(ad_.format, show->format, changed_);
  PutText(ad_.placement, show->placement, changed_);
}

void ScreenView::BuildBanner(Engine& engine) {
  const auto* ads = engine.services().Get<AdSimulator>();
  const std::optional<BannerOnScreen> shown = ads ? ads->ShownBanner() : std::nullopt;
  BannerStrip banner;
  if (shown) {
    // Density-independent pixels as on a phone: its short side is about 360 of them.
    const float dp = std::min(screenWidth_, screenHeight_) / kPhoneShortSideDp;
    // A width of zero or less in the request means as wide as the screen. On a 1080 by 1920 screen
    // one unit is 3 pixels, so 320 by 50 becomes 960 by 150.
    float width = shown->widthDp > 0 ? shown->widthDp * dp : screenWidth_;
    float height = shown->heightDp * dp;
    // The game keeps most of the screen: a large banner is shown smaller.
    const float fits = std::min({1.0f, screenWidth_ / width, screenHeight_ / 4 / height});
    // Both sides shrink by the same factor, which keeps the shape. On a 1080 by 1920 screen, 300
    // by 250 units is 900 by 750 pixels; a quarter of the height is 480, so the factor is 0.64 and
    // the banner ends up 576 by 480.
    width *= fits;
    height *= fits;
    banner.shown = true;
    banner.top = shown->edge == BannerOnScreen::Edge::Top;
    banner.network = shown->network;
    banner.size = shown->size;
    // The strip spans the full width and is what the layout gives up; the banner itself sits
    // inside it, by its alignment.
    banner.strip = {0, banner.top ? 0 : screenHeight_ - height, screenWidth_, height};
    const float x = shown->align == BannerOnScreen::Align::Left    ? 0
                    : shown->align == BannerOnScreen::Align::Right ? screenWidth_ - width
                                                                   : (screenWidth_ - width) / 2;
    banner.banner = {x, banner.strip.y, width, height};
  }
  Put(banner_, banner, changed_);
}

void ScreenView::FollowScreenHighlight() {
  FrameworkScreen* screen = CurrentScreen();
  GameObject* highlight = screen ? screen->HighlightedOption() : nullptr;
  // A highlight that has not moved leaves the focus alone, so a focus the player put elsewhere is
  // not pulled back on each pass. When the highlight goes away, that is noted, but the focus
  // stays.
  if (highlight == seenHighlight_.Get()) return;
  // The screen's own navigation moved: the focus goes with it.
  seenHighlight_ = highlight;
  if (highlight) focus_ = highlight;
}

void ScreenView::CollectRoots(GameObject& object, bool insideCanvas) {
  if (!object.activeInHierarchy()) return;
  // The search stops at the first canvas on each branch, so a canvas nested in another belongs to
  // the outer one's layer and its own sorting order is not used.
  if (auto* canvas = WidgetOf<Canvas>(object); canvas && !insideCanvas) {
    roots_.push_back({canvas->sortingOrder, roots_.size(), &object});
    return;
  }
  for (const auto& child : object.Children()) CollectRoots(*child, insideCanvas);
}

ScreenItem& ScreenView::NextItem(ItemKind kind, GameObject& object, int depth, const Rect& rect) {
  // Slots are reused, so one may still hold the values of another widget from the last pass: the
  // caller must write each field that matters for its kind. The reference returned lasts until the
  // next call, which may grow the list and move the items.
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
  Put(item.rect, ToScreen(rect), changed_);
  return item;
}

bool ScreenView::DrawnByHud(const GameObject& object) const {
  return std::find(hudWidgets_.begin(), hudWidgets_.end(), &object) != hudWidgets_.end();
}

void ScreenView::Visit(GameObject& object, int depth, bool layerRoot, const Rect& parent) {
  if (!object.activeInHierarchy() || DrawnByHud(object)) return;
  const Rect rect = layerRoot ? RootRect(object) : LocalRect(object, parent);
  // Runs before the children are visited, so the widgets the HUD block draws are already known
  // when the walk reaches them.
  if (hudSource_ && &hudSource_->gameObject() == &object) AddHud(*hudSource_, object, depth);

  // A control reads its first label; that label is not listed again below it.
  const Text* label = nullptr;
  bool listed = true;
  auto control = [&](ItemKind kind) -> ScreenItem& {
    // Kept outside the lambda, because the loop over the children needs to know which label was
    // used up as the caption.
    label = FirstText(object);
    ScreenItem& item = NextItem(kind, object, depth, rect);
    std::string_view caption = label ? std::string_view(label->text) : std::string_view();
    const auto* image = WidgetOf<Image>(object);
    if (caption.empty() && image) caption = image->caption;  // a picture button
    PutText(item.caption, caption, changed_);
    Put(item.look, LookOf(label), changed_);
    // A label on the control itself, or one without a rect transform, has no rectangle of its own,
    // so the caption takes the control's.
    const bool placed = label && &label->gameObject() != &object &&
                        WidgetOf<RectTransform>(label->gameObject()) != nullptr;
    Put(item.captionRect, placed ? ToScreen(Place(label->gameObject())) : item.rect, changed_);
    PutText(item.picture, image ? std::string_view(image->picture) : std::string_view(), changed_);
    Put(item.tint, image ? image->color : Color{}, changed_);
    Put(item.preserveAspect, image && image->preserveAspect, changed_);
    Put(item.cover, image && image->cover, changed_);
    Put(item.wayBack, WidgetOf<WayBack>(object) != nullptr, changed_);
    return item;
  };
  // The first enabled control in this chain wins. A disabled one falls through to the picture and
  // label branch, so it is still drawn, but cannot be pressed.
  if (auto* button = WidgetOf<Button>(object); button && button->enabled()) {
    ScreenItem& item = control(ItemKind::Button);
    Put(item.interactable, button->interactable, changed_);
    Put(item.locked, button->locked, changed_);
  } else if (auto* toggle = WidgetOf<Toggle>(object); toggle && toggle->enabled()) {
    ScreenItem& item = control(ItemKind::Toggle);
    Put(item.interactable, true, changed_);
    Put(item.locked, false, changed_);
    Put(item.on, toggle->isOn(), changed_);
  } else if (auto* field = WidgetOf<InputField>(object); field && field->enabled()) {
    ScreenItem& item = control(ItemKind::Field);
    // Its label child gives the look; what shows is what is typed.
    const Text* look = nullptr;
    // Looks at direct children and accepts an empty label, unlike FirstText: a field needs its
    // font and colour even when the label has no text.
    for (const auto& child : object.Children())
      if ((look = WidgetOf<Text>(*child))) break;
    if (look) Put(item.look, LookOf(look), changed_);
    PutText(item.caption, field->text, changed_);
    PutText(item.placeholder, field->placeholder, changed_);
    Put(item.interactable, true, changed_);
    Put(item.locked, false, changed_);
  } else if (auto* slider = WidgetOf<Slider>(object); slider && slider->enabled()) {
    ScreenItem& item = control(ItemKind::Slider);
    Put(item.interactable, true, changed_);
    Put(item.locked, false, changed_);
    Put(item.value, slider->value(), changed_);
    Put(item.minValue, slider->minValue, changed_);
    Put(item.maxValue, slider->maxValue, changed_);
    Put(item.wholeNumbers, slider->wholeNumbers, changed_);
  } else {
    // A picture first, a label over it. A picture without a caption is decoration: drawn,
    // not read, so it does not count as a level for the children's nesting.
    listed = false;
    if (auto* image = WidgetOf<Image>(object)) {
      const bool captioned = !image->caption.empty();
      // An image with no caption, no picture and a fully transparent colour shows nothing, so it
      // gets no item.
      if (captioned || !image->picture.empty() || image->color.a > 0) {
        ScreenItem& item =
            NextItem(captioned ? ItemKind::Picture : ItemKind::Decoration, object, depth, rect);
        PutText(item.caption, image->caption, changed_);
        Put(item.look, TextLook{}, changed_);
        PutText(item.picture, image->picture, changed_);
        Put(item.tint, image->color, changed_);
        Put(item.preserveAspect, image->preserveAspect, changed_);
        Put(item.cover, image->cover, changed_);
        listed = captioned;
      }
    }
    // An object with both an image and a label gives two items that share the object. ItemFor
    // returns the first of them, the picture.
    if (auto* text = WidgetOf<Text>(object); text && !text->text.empty()) {
      ScreenItem& item = NextItem(ItemKind::Text, object, depth, rect);
      PutText(item.caption, text->text, changed_);
      Put(item.look, LookOf(text), changed_);
      // Clears what an earlier widget may have left in this reused slot.
      PutText(item.picture, {}, changed_);
      Put(item.tint, Color{}, changed_);
      listed = true;
    }
  }
  // A layer's root is the canvas itself: its children start at the layer's left edge
  // unless the root is a widget of its own (a panel that is one big button).
  const int childDepth = layerRoot && !listed ? depth : depth + 1;
  for (const auto& child : object.Children()) {
    // The label has already been read as the caption, so it is passed over, but its children are
    // still visited, inside its rectangle and one level deeper. A label child that carries a
    // button is a control in its own right and is visited as usual.
    if (label && child.get() == &label->gameObject() && !WidgetOf<Button>(*child)) {
      const Rect labelRect = LocalRect(*child, rect);
      for (const auto& grandchild : child->Children())
        Visit(*grandchild, childDepth + 1, false, labelRect);
      continue;
    }
    Visit(*child, childDepth, false, rect);
  }
}

void ScreenView::AddHud(const BattleHudBase& hud, const GameObject& object, int depth) {
  // The cast is there because an item refers to a non-const object; AddHud itself changes nothing
  // in it.
  ScreenItem& item = NextItem(ItemKind::Hud, const_cast<GameObject&>(object), depth, Place(object));
  PutText(item.caption, {}, changed_);
  PutText(item.picture, {}, changed_);
  Put(hud_.rect, item.rect, changed_);
  PutText(hud_.name1, LabelOf(hud.namePlayer1), changed_);
  PutText(hud_.name2, LabelOf(hud.namePlayer2), changed_);
  PutText(hud_.timer, LabelOf(hud.timer), changed_);
  Put(hud_.life1, LifeOf(hud.lifeBarPlayer1), changed_);
  Put(hud_.life2, LifeOf(hud.lifeBarPlayer2), changed_);
  Put(hud_.rounds1, RoundsOf(hud.wonRoundsPlayer1, hud.wonRoundPicture), changed_);
  Put(hud_.rounds2, RoundsOf(hud.wonRoundsPlayer2, hud.wonRoundPicture), changed_);
  const FightFramework* fw = FightFramework::Instance();
  const FightLoop* fight = fw ? fw->GetFightLoop() : nullptr;
  const bool fighting = fight && fight->IsRunning();
  Put(hud_.fighting, fighting, changed_);
  // Half the stage's width, with 5 standing in when there is no fight or no usable width, so the
  // divisions by it below hold.
  const float half =
      fight && fight->config().stageHalfWidth > 0 ? fight->config().stageHalfWidth : 5.0f;
  // Outside a fight the positions and figures keep their last values; the fighting flag tells
  // whether they are current.
  if (fighting) {
    auto at = [half](float position) {
      // Maps the stage from -half to half onto 0 to 1: with a half of 5, position -2.5 gives 2.5 /
      // 10 = 0.25.
      return std::clamp((position + half) / (2 * half), 0.0f, 1.0f);
    };
    Put(hud_.stage1, at(fight->fighter(1).stageX()), changed_);
    Put(hud_.stage2, at(fight->fighter(2).stageX()), changed_);
  }
  PutText(hud_.alert1, LabelOf(hud.player1Alert.text), changed_);
  PutText(hud_.alert2, LabelOf(hud.player2Alert.text), changed_);
  PutText(hud_.mainAlert, LabelOf(hud.mainAlert.text), changed_);
  PutText(hud_.info, LabelOf(hud.info), changed_);
  PlaceHud(hud);
  // The fight loop comes from the framework, so fw is not null whenever fighting is true.
  if (fighting) {
    const FighterRecord* record1 = fw->GetPlayer1Character();
    const FighterRecord* record2 = fw->GetPlayer2Character();
    const float half2 = 2 * half;
    auto figure = [&](const Fighter& fighter, const FighterRecord* record) {
      HudBlock::Figure out;
      out.pose = PoseOf(*fight, fighter, out.progress);
      out.facing = fighter.facing;
      // Divided by the full stage width, the same scale as the positions, so a host can use one
      // factor for both: a height of 2 on a stage 10 wide gives 0.2.
      out.lift = std::max(0.0f, fighter.stageY() / half2);
      // Clamped before the cast, so a number outside 0 to 4 cannot become an effect value out of
      // that range.
      out.effect = static_cast<FighterEffect>(std::clamp(fighter.effect, 0, 4));
      // Progress rises as effectSteps falls: 12 or more gives 0, 3 gives 0.75. With no effect it
      // stays 0.
      out.effectProgress =
          fighter.effect ? 1 - std::clamp(fighter.effectSteps / 12.0f, 0.0f, 1.0f) : 0.0f;
      if (record) out.color = record->color;
      return out;
    };
    HudBlock::Figure figure1 = figure(fight->fighter(1), record1);
    HudBlock::Figure figure2 = figure(fight->fighter(2), record2);
    // Compares colours, not fighters, so two different fighters of one colour are told apart as
    // well. It is done before the Put; darkening the stored figure afterwards would make each pass
    // report a change.
    if (figure2.color == figure1.color) figure2.color = Darker(figure2.color);
    Put(hud_.figure1, figure1, changed_);
    Put(hud_.figure2, figure2, changed_);
  }
  // A null fight hides the training block, so it disappears along with the battle.
  AddTraining(fighting ? fight : nullptr, half);
  const StageRecord* stage = fw ? fw->GetStage() : nullptr;
  PutText(hud_.stagePicture, stage ? std::string_view(stage->screenshot) : std::string_view(),
          changed_);
  // Visit drops a remembered widget together with everything below it, so whatever is listed here
  // must be drawn by the host from the HUD block.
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

void ScreenView::AddTraining(const FightLoop* fight, float half) {
  const FightFramework* fw = FightFramework::Instance();
  const bool shown = fight && fw && fw->IsTrainingBattle();
  HudBlock::Training& t = hud_.training;
  Put(t.shown, shown, changed_);
  // The remaining fields keep their last values while the block is hidden.
  if (!shown) return;
  std::array<char, 96> room{};
  PutText(t.inputs, InputLine(fight->fighter(1), room), changed_);
  const FightState& state = fight->state();
  const FightMove* move = nullptr;
  // Both the attacker and the move index are checked before use; if either is out of range there
  // is no move, and the move and result lines come out empty.
  if (state.lastAttacker == 1 || state.lastAttacker == 2) {
    const auto& moves = fight->kit(state.lastAttacker).moves;
    if (state.lastMove >= 0 && state.lastMove < static_cast<int>(moves.size()))
      move = &moves[static_cast<std::size_t>(state.lastMove)];
  }
  std::array<char, 128> text{};
  int n = 0;
  if (move)
    n = std::snprintf(text.data(), text.size(),
                      "%s%s: start-up %d, active %d, recovery %d, damage %d",
                      state.lastAttacker == 2 ? "Dummy's " : "", move->name.c_str(), move->startup,
                      move->active, move->recovery, move->damage);
  PutText(t.move, {text.data(), static_cast<std::size_t>(std::max(0, n))}, changed_);
  static constexpr const char* kResults[] = {"", "hit", "blocked", "parried", "thrown"};
  // The clamp keeps the index within the five entries of the table.
  const char* result = kResults[std::clamp(state.lastResult, 0, 4)];
  n = 0;
  // The advantage is shown from player 1's side: a value of 3 after player 2's move is printed as
  // -3, and the plus sign is printed for gains.
  if (move && state.advantageKnown)
    n = std::snprintf(text.data(), text.size(), "%s, %+d", result,
                      state.lastAttacker == 1 ? state.advantage : -state.advantage);
  else if (move)
    n = std::snprintf(text.data(), text.size(), "%s", result);
  PutText(t.result, {text.data(), static_cast<std::size_t>(std::max(0, n))}, changed_);
  const TrainingDummy& dummy = fw->trainingDummy();
  // The name is printed by its length, so it does not have to end in a zero byte.
  n = std::snprintf(text.data(), text.size(), "dummy: %.*s%s",
                    static_cast<int>(TrainingDummy::NameOf(dummy.mode()).size()),
                    TrainingDummy::NameOf(dummy.mode()).data(),
                    dummy.IsRecording() ? ", recording" : "");
  PutText(t.dummy, {text.data(), static_cast<std::size_t>(std::max(0, n))}, changed_);
  // The boxes, in the stage positions' scale.
  int count = 0;
  // Starts zeroed, so the slots past count compare equal from pass to pass and do not report a
  // change.
  std::array<HudBlock::Box, HudBlock::kBoxes> boxes{};
  if (fw->AreHitBoxesShown()) {
    // Full stage width in the fight's own units, in which the boxes are given. Across, half a
    // stage is added so that the left end is 0 and the centre 0.5; heights are divided by the same
    // span, which keeps the boxes' proportions.
    const float span = 2 * half * kFightUnit;
    auto add = [&](const FightBox::Placed& p, bool hit) {
      // Boxes beyond the fixed array are dropped.
      if (count >= HudBlock::kBoxes) return;
      boxes[static_cast<std::size_t>(count++)] = {
          (static_cast<float>(p.left) + half * kFightUnit) / span,
          static_cast<float>(p.bottom) / span, static_cast<float>(p.right - p.left) / span,
          static_cast<float>(p.top - p.bottom) / span, hit};
    };
    for (int player = 1; player <= 2; ++player) {
      const Fighter& f = fight->fighter(player);
      add(fight->HurtBoxOf(f), false);
      FightBox::Placed hit;
      // A hurt box is added for each fighter, a hit box just when HitBoxOf reports one.
      if (fight->HitBoxOf(f, hit)) add(hit, true);
    }
  }
  Put(t.boxCount, count, changed_);
  Put(t.boxes, boxes, changed_);
}

void ScreenView::PlaceHud(const BattleHudBase& hud) {
  // Where the content puts each of the HUD's widgets (nothing where it has none or it
  // is hidden).
  auto place = [this](const auto& ref) -> ScreenRect {
    const auto* widget = ref.Get();
    if (!widget || !widget->gameObject().activeInHierarchy()) return {};
    return ToScreen(Place(widget->gameObject()));
  };
  // A hidden label keeps its look but gets an empty rectangle.
  auto label = [&](const Ref<Text>& ref) { return HudBlock::Label{place(ref), LookOf(ref.Get())}; };
  HudBlock::Layout layout;
  layout.name1 = label(hud.namePlayer1);
  layout.name2 = label(hud.namePlayer2);
  layout.timer = label(hud.timer);
  layout.alert1 = label(hud.player1Alert.text);
  layout.alert2 = label(hud.player2Alert.text);
  layout.mainAlert = label(hud.mainAlert.text);
  layout.info = label(hud.info);
  layout.life1 = place(hud.lifeBarPlayer1);
  layout.life2 = place(hud.lifeBarPlayer2);
  layout.portrait1 = place(hud.portraitPlayer1);
  layout.portrait2 = place(hud.portraitPlayer2);
  // The arrays have a fixed size: indicators beyond it get no place, and where the HUD has fewer,
  // the rest stay empty.
  for (std::size_t i = 0; i < layout.rounds1.size(); ++i) {
    if (i < hud.wonRoundsPlayer1.size()) layout.rounds1[i] = place(hud.wonRoundsPlayer1[i]);
    if (i < hud.wonRoundsPlayer2.size()) layout.rounds2[i] = place(hud.wonRoundsPlayer2[i]);
  }
  Put(hud_.layout, layout, changed_);
  auto picture = [](const Ref<Image>& ref) {
    const Image* image = ref.Get();
    return image && image->gameObject().activeInHierarchy() ? std::string_view(image->picture)
                                                            : std::string_view();
  };
  PutText(hud_.portrait1, picture(hud.portraitPlayer1), changed_);
  PutText(hud_.portrait2, picture(hud.portraitPlayer2), changed_);
  PutText(hud_.roundWonPicture, hud.wonRoundPicture, changed_);
}

bool ScreenView::CoversTheScreen(const Layer& layer) const {
  // A backdrop or a panel as large as the screen (a pixel of slack for rounding).
  for (const ScreenItem& item : ItemsOf(layer)) {
    // The other kinds never hide what lies below, however large they are. A full-screen button
    // does, whatever it draws.
    if (item.kind != ItemKind::Decoration && item.kind != ItemKind::Picture &&
        item.kind != ItemKind::Button)
      continue;
    // Measured against the layout area, so the strip kept for the banner does not have to be
    // covered.
    const ScreenRect& r = item.rect;
    if (r.x <= 1 && r.y <= layoutTop_ + 1 && r.x + r.width >= screenWidth_ - 1 &&
        r.y + r.height >= layoutTop_ + layoutHeight_ - 1)
      return true;
  }
  return false;
}

void ScreenView::MarkCoveredLayers() {
  // Goes from the top layer down. The covering layer is not covered itself, but all those under it
  // are: with three layers and the middle one filling the screen, just the bottom one is marked.
  bool covered = false;
  for (std::size_t i = layerCount_; i-- > 0;) {
    Layer& layer = layers_[i];
    Put(layer.covered, covered, changed_);
    if (!covered && CoversTheScreen(layer)) covered = true;
  }
}

void ScreenView::AssignKeysAndFocus() {
  const std::string_view keys = Keys();
  // Player 2's letters are player 2's while two play on this keyboard.
  const bool twoPlayers = PlayerTwoKeys::Active();
  // Runs on across the layers from the bottom up, so a layer opened on top takes keys after those
  // already given and leaves them as they are.
  std::size_t next = 0;
  // The focus stays out of covered layers: it goes to the first control above them, and
  // comes back when they are uncovered.
  const ScreenItem* focusItem = ItemFor(focus_.Get());
  const Layer* focusLayer = focusItem ? LayerOf(*focusItem) : nullptr;
  if (focusLayer && focusLayer->covered) {
    // Remembered so that the focus can return. When a pop-up closes, its focused button has no
    // item any more, and the branch below brings this one back if its layer is uncovered.
    focusUnderCover_ = focus_;
    focus_ = nullptr;
    // Items run from the bottom layer up, so this is the first control of the lowest layer that is
    // not covered. If there is none, the focus stays empty.
    for (const ScreenItem& item : Items())
      if (item.Pressable() && !LayerOf(item)->covered) {
        focus_ = item.object;
        break;
      }
  } else if (!focusItem) {
    if (const ScreenItem* back = ItemFor(focusUnderCover_.Get());
        back && !LayerOf(*back)->covered) {
      focus_ = focusUnderCover_;
      focusUnderCover_ = nullptr;
    } else {
      FocusWhereNone();
    }
  }
  // A focus given while no screen took the keys goes once one does (a screen shown after
  // a moment without one), so it never keeps Enter from the screen.
  if (focus_.Get() && focus_ == givenFocus_ && ScreenTakesKeys()) {
    givenFocus_ = nullptr;
    focus_ = nullptr;
    FocusWhereNone();
  }
  // Read after the steps above, which may have moved the focus.
  const GameObject* focus = focus_.Get();
  for (const Layer& layer : Layers()) {
    for (std::size_t i = layer.first; i < layer.first + layer.count; ++i) {
      ScreenItem& item = items_[i];
      // A covered control keeps its place in the order, so no key moves when it comes back.
      char key = '\0';
      while (twoPlayers && next < keys.size() && PlayerTwoKeys::IsReserved(keys[next])) ++next;
      if (item.Pressable() && next < keys.size()) {
        const char slot = keys[next++];
        if (!layer.covered) key = slot;
      }
      Put(item.key, key, changed_);
      // The check on Pressable keeps a label or picture that shares the focused object from being
      // marked too.
      Put(item.focused, item.Pressable() && item.object.Get() == focus, changed_);
    }
  }
}

void ScreenView::FocusWhereNone() {
  if (ScreenTakesKeys()) {
    // Back from a panel that hid it: the screen's own highlight again.
    FrameworkScreen* screen = CurrentScreen();
    // ScreenTakesKeys has just confirmed that there is a screen. A highlight that is missing or
    // not drawn has no item, and the focus then stays as it was.
    if (GameObject* highlight = screen->HighlightedOption(); ItemFor(highlight)) focus_ = highlight;
    return;
  }
  for (std::size_t i = layerCount_; i-- > 0;) {
    const Layer& layer = layers_[i];
    // Everything below a covered layer is covered as well, so the search can end here.
    if (layer.covered) break;
    for (const ScreenItem& item : ItemsOf(layer))
      if (item.Pressable()) {
        focus_ = item.object;
        // Marks this focus as a stopgap, which AssignKeysAndFocus withdraws once a screen takes
        // the keys. SetFocus clears the mark.
        givenFocus_ = item.object;
        return;
      }
  }
}

bool ScreenView::ScreenTakesKeys() const {
  // A shown screen reads the arrows, Enter and Esc as player 1's presses (a menu, a
  // fighter carousel, a battle) unless a panel covers it.
  const FrameworkScreen* screen = CurrentScreen();
  if (!screen || !screen->gameObject().activeInHierarchy()) return false;
  // The first item found inside the screen decides for the whole screen; a shown screen with no
  // items at all takes the keys.
  for (const ScreenItem& item : Items())
    if (Inside(item.object.Get(), screen->gameObject())) return !LayerOf(item)->covered;
  return true;
}

const ScreenItem* ScreenView::FocusWayBack() const {
  const ScreenItem* focus = Focused();
  // Where the screen navigates itself, Esc is the player's cancel, so no way back is offered.
  if (!focus || FocusIsTheScreens()) return nullptr;
  const Layer* layer = LayerOf(*focus);
  if (!layer) return nullptr;
  // Counts the object itself, so a root has depth 1 and null has depth 0.
  auto depthOf = [](const GameObject* object) {
    int depth = 0;
    for (; object; object = object->parent()) ++depth;
    return depth;
  };
  // The one whose panel holds the focus most closely: a tier list's Close before the
  // store's Back.
  const ScreenItem* best = nullptr;
  int bestDepth = -1;
  for (const ScreenItem& item : ItemsOf(*layer)) {
    if (!item.wayBack || !item.Pressable() || !item.interactable) continue;
    // Climbs from the candidate to the nearest ancestor that also holds the focus. If the store's
    // panel is at depth 2 and the tier list inside it at 3, then with the focus in the list its
    // Close scores 3 and the store's Back 2, so Close wins. On a tie the earlier item stays.
    const GameObject* shared = item.object.Get();
    while (shared && !Inside(focus->object.Get(), *shared)) shared = shared->parent();
    const int depth = depthOf(shared);
    if (shared && depth > bestDepth) {
      best = &item;
      bestDepth = depth;
    }
  }
  return best;
}

const ScreenItem* ScreenView::ItemForKey(char key) const {
  // Items without a key all hold this value, so without the check the first of them would be
  // returned.
  if (key == '\0') return nullptr;
  for (const ScreenItem& item : Items())
    if (item.key == key) return &item;
  return nullptr;
}

const ScreenItem* ScreenView::ItemFor(const GameObject* object) const {
  // Without this check, null would match an item whose object reference has become null.
  if (!object) return nullptr;
  for (const ScreenItem& item : Items())
    if (item.object.Get() == object) return &item;
  return nullptr;
}

const ScreenItem* ScreenView::Focused() const { return ItemFor(focus_.Get()); }

const ScreenView::Layer* ScreenView::LayerOf(const ScreenItem& item) const {
  // The index comes from the item's address, so the argument must be an element of items_ itself;
  // a copy would give a meaningless index.
  const auto index = static_cast<std::size_t>(&item - items_.data());
  for (const Layer& layer : Layers())
    if (index >= layer.first && index < layer.first + layer.count) return &layer;
  return nullptr;
}

void ScreenView::SetFocus(GameObject* object) {
  focus_ = object;
  // A focus set on purpose is no stopgap, so it is not withdrawn when a screen takes the keys.
  givenFocus_ = nullptr;
  FrameworkScreen* screen = CurrentScreen();
  if (object && screen && Inside(object, screen->gameObject())) {
    screen->HighlightOption(object);
    // Recorded as seen, so the next Build does not mistake this highlight for a move by the
    // screen's own navigation.
    seenHighlight_ = object;
  }
}

bool ScreenView::FocusIsTheScreens() const {
  const FrameworkScreen* screen = CurrentScreen();
  const GameObject* focus = focus_.Get();
  return focus && screen && screen->HighlightedOption() == focus;
}

}  // namespace ringside
