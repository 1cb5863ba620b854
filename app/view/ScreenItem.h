#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/widgets/Text.h"

namespace ringside {

// Where a widget is drawn on the host's screen, in pixels from its top left corner (y
// down): the content's layout scaled by the canvas. A widget whose content gives it no
// size is a point (width and height 0) at its place.
struct ScreenRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;

  float CentreX() const { return x + width / 2; }
  float CentreY() const { return y + height / 2; }
  bool Contains(float px, float py) const {
    return px >= x && py >= y && px < x + width && py < y + height;
  }
};

// How a label (or a control's caption) is drawn: its size in screen pixels, colour,
// alignment and weight, from the label's Text.
struct TextLook {
  float size = 0;
  Color color;
  TextAlignment alignment = TextAlignment::Center;
  bool bold = false;
  friend bool operator==(const TextLook&, const TextLook&) = default;
};

enum class ItemKind : std::uint8_t {
  Text,     // a label
  Picture,  // a picture with a caption
  Button,
  Toggle,
  Slider,
  Field,       // a line the player types into (an input field)
  Hud,         // the battle HUD, drawn as one block (ScreenView::Hud())
  Decoration,  // a picture or a panel with no caption: drawn by a window, not read out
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
  TextLook look;  // of the label the caption comes from
  // Where the caption goes: the label's own rectangle when the content places it, else
  // the item's.
  ScreenRect captionRect;
  // The picture drawn (an asset name or the address it came from); may be empty.
  std::string picture;
  Color tint;                   // the picture's tint, or the panel's colour without one
  bool preserveAspect = false;  // the picture fits inside the rectangle
  bool cover = false;           // the picture covers the rectangle, cut to its shape
  // The key that presses it ('\0': none). Stable for a layer whatever opens above it.
  char key = '\0';
  bool interactable = true;  // a press would be taken now
  bool locked = false;       // the game refuses the press and says why
  bool focused = false;      // keyboard focus: where Enter and the arrows act
  bool wayBack = false;      // the content marks it as its panel's Back or Close (Esc)
  bool on = false;           // toggles
  float value = 0;           // sliders
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  // Fields: what is shown while nothing is typed (the caption is what is typed).
  std::string placeholder;

  bool Pressable() const {
    return kind == ItemKind::Button || kind == ItemKind::Toggle || kind == ItemKind::Slider ||
           kind == ItemKind::Field;
  }
};

}  // namespace ringside
