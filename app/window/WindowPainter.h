#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "view/ScreenView.h"
#include "window/SpanCanvas.h"

namespace ringside {

class TextureCache;

// Draws the screen view into a window: every item where its rectangle says, bottom layer
// first; labels in the window's font, pictures from the content (a labelled placeholder of
// the same size for one without a file), buttons with their normal, highlighted, pressed,
// disabled and locked looks, toggles and sliders, the battle on its stage with both
// fighters and the HUD, the fade between screens, a banner in its strip and a full-screen
// ad over everything.
// It draws only: the host presses, with the rectangles drawn here.
class WindowPainter {
 public:
  // What the pointer does, for the looks of what it is over.
  struct Pointer {
    const GameObject* hovered = nullptr;
    const GameObject* pressed = nullptr;
    int adHovered = -1;  // an ad action's position in AdOverlay::Actions()
    int adPressed = -1;
    bool bannerHovered = false;
  };

  WindowPainter(SDL_Renderer* renderer, TextureCache& textures);

  // The whole frame, not yet presented; `seconds` moves what breathes and blinks. A
  // notice (a start-up problem) is drawn along the bottom over everything.
  void Draw(const ScreenView& view, const Pointer& pointer, double seconds,
            std::string_view notice = {});

  // Each item of the last frame where it was drawn, in drawing order (bottom first).
  struct Drawn {
    std::size_t item;   // in ScreenView::Items()
    std::size_t layer;  // in ScreenView::Layers()
    ScreenRect rect;
  };
  std::span<const Drawn> DrawnItems() const { return drawn_; }
  // Where a fighter (1 or 2) was last drawn; empty when it was not.
  ScreenRect FigureRect(int player) const { return player == 1 ? figure1_ : figure2_; }
  // The ad overlay's actions where they were last drawn, in AdOverlay::Actions() order.
  std::span<const ScreenRect> AdButtons() const { return {adButtons_.data(), adButtonCount_}; }
  // The part of a slider's rectangle its knob runs along, and the value at a pointer.
  static ScreenRect SliderTrack(const ScreenItem& item);
  static float SliderValueAt(const ScreenItem& item, float x);

 private:
  ScreenRect DrawItem(const ScreenView& view, const ScreenItem& item, const Pointer& pointer,
                      double seconds);
  ScreenRect DrawDecoration(const ScreenItem& item);
  // How a picture meets its rectangle.
  enum class Fit { Stretch, Inside, Cover };
  static Fit FitOf(const ScreenItem& item) {
    return item.cover ? Fit::Cover : item.preserveAspect ? Fit::Inside : Fit::Stretch;
  }
  ScreenRect DrawPicture(std::string_view picture, const ScreenRect& rect, Color tint, Fit fit,
                         std::string_view label);
  void DrawPlaceholder(const ScreenRect& rect, std::string_view label);
  ScreenRect DrawButton(const ScreenItem& item, const Pointer& pointer);
  ScreenRect DrawToggle(const ScreenItem& item, const Pointer& pointer);
  ScreenRect DrawSlider(const ScreenItem& item, const Pointer& pointer);
  ScreenRect DrawField(const ScreenItem& item, const Pointer& pointer);
  void DrawHud(const HudBlock& hud, double seconds);
  void DrawLifeBar(const ScreenRect& rect, const HudBlock::Life& life, bool fromRight);
  void DrawRounds(const std::array<ScreenRect, HudBlock::kRoundSlots>& rects,
                  const HudBlock::Rounds& rounds, std::string_view wonPicture);
  void DrawAd(const ScreenView& view, const Pointer& pointer);
  void DrawBanner(const BannerStrip& banner, bool hovered);
  // A label in a rectangle (or centred on a point), wrapped at the rectangle's width.
  void DrawLabel(std::string_view text, const ScreenRect& rect, const TextLook& look, bool shadow);
  // A plain rectangle, drawn by the renderer itself (fast in software too).
  void Fill(const ScreenRect& rect, Color color);
  // A cached shape of the rectangle's size at its place (whole pixels), drawn once by
  // `draw(SpanCanvas&, width, height)` on a canvas of that size.
  template <class Paint>
  void Shape(std::uint32_t kind, const ScreenRect& rect,
             std::initializer_list<std::uint32_t> params, Paint&& draw);
  void DrawFigure(int player, const HudBlock::Figure& figure, float footX, float floorY,
                  float height, float stride, double seconds);

  SDL_Renderer* renderer_;
  TextureCache& textures_;
  SpanCanvas figureCanvas_;
  float scale_ = 1;  // of the view being drawn
  std::vector<Drawn> drawn_;
  ScreenRect figure1_, figure2_;
  std::array<ScreenRect, 8> adButtons_{};
  std::size_t adButtonCount_ = 0;
  std::string bannerLabel_;
  // The walk cycle follows the distance each fighter walked.
  float lastStage1_ = -1, lastStage2_ = -1;
  float stride1_ = 0, stride2_ = 0;
};

}  // namespace ringside
