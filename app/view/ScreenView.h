#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/engine/Rect.h"
#include "platform/engine/Ref.h"
#include "view/AdOverlay.h"
#include "view/BannerStrip.h"
#include "view/HudBlock.h"
#include "view/ScreenItem.h"

namespace ringside {

class FightLoop;

class AdBackend;
class BattleHudBase;
class Engine;
class GameObject;

// What a player sees, derived once per frame from the active widget tree: per layer (a
// canvas, or a labelled object in the world below every canvas) each visible widget with
// its rectangle, its text or picture caption, pressable or not, locked or not, focused or
// not; the battle HUD as one block; a full-screen ad over everything; a banner in a strip
// along an edge that the rest is laid out around. Both hosts draw this and press through
// ScreenControls; game code never sees it.
//
// Keys go to the pressable items layer by layer from the bottom, so a screen keeps its
// keys whatever opens over it, and an overlay takes keys after them. A layer that fills
// the screen with a picture or a panel (the shop, the coin store, the pop-up) covers the
// layers below it: they are still there to be drawn, but none of their controls has a key
// or the focus until it closes. Where the focus went away with its panel and no screen
// navigates by itself (the coin store, the shop, the showroom), it goes to the first
// control of the topmost layer, so the arrows and Enter act there. Rebuilding an
// unchanged screen allocates nothing and reports no change.
class ScreenView {
 public:
  struct Layer {
    int sortingOrder = 0;
    std::size_t first = 0;  // its items: Items()[first, first + count)
    std::size_t count = 0;
    bool covered = false;  // under a layer that covers the whole screen
  };

  explicit ScreenView(std::shared_ptr<AdBackend> ads = nullptr) : ads_(std::move(ads)) {}

  // Rebuilds the view; true when anything a host draws differs from the last build.
  bool Build(Engine& engine);

  // The host's screen in pixels (1280 x 720 until told): rectangles are laid out on it,
  // the canvas scaled as the screen registry says (the same factor on both axes).
  void SetScreenSize(float width, float height);
  float ScreenWidth() const { return screenWidth_; }
  float ScreenHeight() const { return screenHeight_; }
  // Screen pixels per canvas unit in the last build.
  float Scale() const { return scale_; }
  // The fade between screens in the last build: 0 shows the picture, 1 is black.
  float Fade() const { return fade_; }

  // Bottom layer first (the order a window paints in).
  std::span<const Layer> Layers() const { return {layers_.data(), layerCount_}; }
  std::span<const ScreenItem> Items() const { return {items_.data(), itemCount_}; }
  std::span<const ScreenItem> ItemsOf(const Layer& layer) const {
    return Items().subspan(layer.first, layer.count);
  }
  const HudBlock& Hud() const { return hud_; }
  const AdOverlay& Ad() const { return ad_; }
  // The banner on screen in the last build; the game is laid out around its strip.
  const BannerStrip& Banner() const { return banner_; }

  // The item of the last build with that key or object, or null.
  const ScreenItem* ItemForKey(char key) const;
  const ScreenItem* ItemFor(const GameObject* object) const;
  // Where an object of the last build's layers lies on the screen (drawn as an item or as
  // a part of the HUD), or nothing when it is in none of them.
  std::optional<ScreenRect> Locate(const GameObject& object) const;
  // The item of the last build that has the focus now, or null.
  const ScreenItem* Focused() const;
  // The layer that holds an item of the last build.
  const Layer* LayerOf(const ScreenItem& item) const;

  // Moves the keyboard focus (marked from the next build). A screen that navigates by
  // keyboard itself follows, so its Enter and arrows act on the same control.
  void SetFocus(GameObject* object);
  // True when the focus is the current screen's own highlighted control.
  bool FocusIsTheScreens() const;
  // The way back nearest the focus on its layer (an overlay's Back or Close), or null
  // when the focus is the screen's own or the layer has none.
  const ScreenItem* FocusWayBack() const;

  // Keys handed to pressable items, in order. q (quit) and Tab (log) are never among them.
  static std::string_view Keys();

 private:
  struct Root {
    int order;
    std::size_t sequence;
    GameObject* object;
  };
  void CollectRoots(GameObject& object, bool insideCanvas);
  void SetUpCanvas(const Engine& engine);
  void Visit(GameObject& object, int depth, bool layerRoot, const Rect& parent);
  void AddHud(const BattleHudBase& hud, const GameObject& object, int depth);
  void PlaceHud(const BattleHudBase& hud);
  // The training room's tools while a training battle runs.
  void AddTraining(const FightLoop* fight, float half);
  ScreenItem& NextItem(ItemKind kind, GameObject& object, int depth, const Rect& rect);
  // An object's rectangle in canvas units, laid out from the current layer's root.
  Rect Place(const GameObject& object) const { return Place(object, layerRoot_); }
  Rect Place(const GameObject& object, const GameObject* root) const;
  Rect RootRect(const GameObject& root) const;
  ScreenRect ToScreen(const Rect& rect) const;
  TextLook LookOf(const Text* text) const;
  void FollowScreenHighlight();
  void BuildAd();
  void BuildBanner(Engine& engine);
  void MarkCoveredLayers();
  bool CoversTheScreen(const Layer& layer) const;
  void AssignKeysAndFocus();
  // The focus when there is none: the screen's highlight while the current screen takes
  // the keys itself, else the first control of the topmost uncovered layer.
  void FocusWhereNone();
  bool ScreenTakesKeys() const;
  bool DrawnByHud(const GameObject& object) const;

  std::shared_ptr<AdBackend> ads_;
  // Storage is reused from build to build: items past itemCount_ keep their buffers.
  std::vector<Root> roots_;
  std::vector<Layer> layers_;
  std::size_t layerCount_ = 0;
  std::vector<ScreenItem> items_;
  std::size_t itemCount_ = 0;
  std::vector<const GameObject*> hudWidgets_;  // widgets the HUD block already shows
  HudBlock hud_;
  const BattleHudBase* hudSource_ = nullptr;  // the battle's HUD during a build
  AdOverlay ad_;
  BannerStrip banner_;
  float layoutTop_ = 0, layoutHeight_ = 720;  // the screen less the banner's strip
  bool changed_ = false;
  float screenWidth_ = 1280, screenHeight_ = 720;
  float scale_ = 1;
  float fade_ = 0;
  Rect canvas_;                            // the canvas in canvas units, y up
  const GameObject* layerRoot_ = nullptr;  // the root of the layer being visited
  Ref<GameObject> focus_;
  // The focus a covering layer took over, given back when that layer closes.
  Ref<GameObject> focusUnderCover_;
  Ref<GameObject> givenFocus_;     // the focus FocusWhereNone gave, until the player moves it
  Ref<GameObject> seenHighlight_;  // the current screen's highlight when last looked at
};

}  // namespace ringside
