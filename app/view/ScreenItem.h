#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace ringside {

// Where a widget sits on its canvas: the rect transform's anchored position (canvas units,
// from the canvas centre, y up) and its size (zero while the content gives none).
struct ScreenRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

enum class ItemKind : std::uint8_t {
  Text,     // a label
  Picture,  // a picture with a caption (decoration has none and is not listed)
  Button,
  Toggle,
  Slider,
  Hud,  // the battle HUD, drawn as one block (ScreenView::Hud())
};

// One visible widget as a player sees it. Built by ScreenView from the active widget tree;
// hosts draw it and press it back through ScreenControls, never through the tree.
struct ScreenItem {
  ItemKind kind = ItemKind::Text;
  Ref<GameObject> object;
  int depth = 0;  // nesting below its layer's root, for hosts that indent
  ScreenRect rect;
  // What the player reads: a label's text, a control's label, a picture's caption.
  std::string caption;
  // The picture drawn (an asset name or the address it came from); may be empty.
  std::string picture;
  // The key that presses it ('\0': none). Stable for a layer whatever opens above it.
  char key = '\0';
  bool interactable = true;  // a press would be taken now
  bool locked = false;       // the game refuses the press and says why
  bool focused = false;      // keyboard focus: where Enter and the arrows act
  bool on = false;           // toggles
  float value = 0;           // sliders
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;

  bool Pressable() const {
    return kind == ItemKind::Button || kind == ItemKind::Toggle || kind == ItemKind::Slider;
  }
};

}  // namespace ringside
