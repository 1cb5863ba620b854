#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "view/AdOverlay.h"
#include "view/HudBlock.h"
#include "view/ScreenItem.h"

namespace ringside {

class AdBackend;
class BattleHudBase;
class Engine;
class GameObject;
class RectTransform;

// What a player sees, derived once per frame from the active widget tree: per layer (a
// canvas, or a labelled object in the world below every canvas) each visible widget with
// its rectangle, its text or picture caption, pressable or not, locked or not, focused or
// not; the battle HUD as one block; a full-screen ad over everything. Both hosts draw this
// and press through ScreenControls; game code never sees it.
//
// Keys go to the pressable items layer by layer from the bottom, so a screen keeps its
// keys whatever opens over it, and an overlay takes keys after them. Rebuilding an
// unchanged screen allocates nothing and reports no change.
class ScreenView {
 public:
  struct Layer {
    int sortingOrder = 0;
    std::size_t first = 0;  // its items: Items()[first, first + count)
    std::size_t count = 0;
  };

  explicit ScreenView(std::shared_ptr<AdBackend> ads = nullptr) : ads_(std::move(ads)) {}

  // Rebuilds the view; true when anything a host draws differs from the last build.
  bool Build(Engine& engine);

  // Bottom layer first (the order a window paints in).
  std::span<const Layer> Layers() const { return {layers_.data(), layerCount_}; }
  std::span<const ScreenItem> Items() const { return {items_.data(), itemCount_}; }
  std::span<const ScreenItem> ItemsOf(const Layer& layer) const {
    return Items().subspan(layer.first, layer.count);
  }
  const HudBlock& Hud() const { return hud_; }
  const AdOverlay& Ad() const { return ad_; }

  // The item of the last build with that key or object, or null.
  const ScreenItem* ItemForKey(char key) const;
  const ScreenItem* ItemFor(const GameObject* object) const;
  // The item of the last build that has the focus now, or null.
  const ScreenItem* Focused() const;
  // The layer that holds an item of the last build.
  const Layer* LayerOf(const ScreenItem& item) const;

  // Moves the keyboard focus (marked from the next build). A screen that navigates by
  // keyboard itself follows, so its Enter and arrows act on the same control.
  void SetFocus(GameObject* object);
  // True when the focus is the current screen's own highlighted control.
  bool FocusIsTheScreens() const;

  // Keys handed to pressable items, in order. q (quit) and Tab (log) are never among them.
  static std::string_view Keys();

 private:
  struct Root {
    int order;
    std::size_t sequence;
    GameObject* object;
  };
  void CollectRoots(GameObject& object, bool insideCanvas);
  void Visit(GameObject& object, int depth, bool layerRoot);
  void AddHud(const BattleHudBase& hud, GameObject& object, int depth, const RectTransform* rect);
  ScreenItem& NextItem(ItemKind kind, GameObject& object, int depth, const RectTransform* rect);
  void FollowScreenHighlight();
  void BuildAd();
  void AssignKeysAndFocus();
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
  bool changed_ = false;
  Ref<GameObject> focus_;
  Ref<GameObject> seenHighlight_;  // the current screen's highlight when last looked at
};

}  // namespace ringside
