/*
 * Paints one frame of the game through an SDL renderer, without presenting it. Draw sets the scale
 * every other step sizes by, clears what the last frame recorded, then paints from back to front:
 * backdrop, the layers' items or a full-screen ad, fade, banner and notice. DrawItem hands an item
 * to the drawer for its kind, and the rectangle that comes back is recorded with the item's index
 * and layer. Drawn shapes, pictures and lettering come from the texture cache; shapes are looked
 * up by kind, pixel size and a few parameters.
 */
#include "window/WindowPainter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "view/AdOverlay.h"
#include "window/FighterFigure.h"
#include "window/TextureCache.h"

namespace ringside {

namespace {

// The window's own palette, for what the content leaves to the host.
constexpr Color kBackdropTop{22, 26, 48, 255};
constexpr Color kBackdropBottom{8, 10, 20, 255};
constexpr Color kButtonTop{54, 92, 178, 255};
constexpr Color kButtonBottom{34, 60, 128, 255};
constexpr Color kButtonHovered{78, 122, 214, 255};
constexpr Color kButtonPressed{24, 42, 92, 255};
constexpr Color kButtonDisabled{58, 62, 74, 255};
constexpr Color kButtonLocked{70, 56, 60, 255};
constexpr Color kFocus{250, 200, 60, 255};
constexpr Color kEdge{12, 14, 26, 220};
constexpr Color kDimText{150, 154, 166, 255};
constexpr Color kTrack{30, 34, 50, 255};
constexpr Color kOn{64, 196, 110, 255};
constexpr Color kGold{250, 196, 40, 255};
constexpr Color kPlaceholder{60, 58, 78, 255};

// Kinds of cached shapes.
enum ShapeKind : std::uint32_t {
  // The kind is part of the cache key, so it separates shapes whose size and parameters agree.
  // Drawers that share a kind must keep their parameters apart or paint the same thing for the
  // same ones: decorations and the timer box both pass a colour and a radius as kPanel.
  kBackdrop = 1,
  kPanel,
  kPlaceholderShape,
  kButtonFace,
  kToggleFace,
  kSliderFace,
  kFieldFace,
  kRound,
  kCard,
};

// The letter size used when the content gives none: 28 pixels at scale 1, 14 at scale 0.5.
float DefaultTextSize(float scale) { return 28 * scale; }

Color WithAlpha(Color color, int alpha) {
  color.a = static_cast<std::uint8_t>(std::clamp(alpha, 0, 255));
  return color;
}

// Goes from `a` at t = 0 to `b` at t = 1, alpha included, and t beyond either end is clamped. The
// subtraction is done in int, so a falling channel works: 200 towards 100 at 0.25 gives 175.
Color Mix(Color a, Color b, float t) {
  auto part = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(std::lround(x + (y - x) * std::clamp(t, 0.0f, 1.0f)));
  };
  return {part(a.r, b.r), part(a.g, b.g), part(a.b, b.b), part(a.a, b.a)};
}

// One word per colour, red in the top byte and alpha in the lowest, so different colours give
// different cache parameters. For example {54, 92, 178, 255} becomes 0x365CB2FF.
std::uint32_t Packed(Color c) {
  return static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
         static_cast<std::uint32_t>(c.b) << 8 | c.a;
}

// Whole pixels, so a cached shape is copied, never stretched.
ScreenRect Snapped(const ScreenRect& r) {
  // Both edges are rounded and the size is taken from them, so neighbours that share an edge still
  // meet. With x 10.4 and width 20.3 the edges land on 10 and 31, a width of 21, and a neighbour
  // starting at 30.7 also lands on 31.
  const float x = std::round(r.x), y = std::round(r.y);
  return {x, y, std::round(r.x + r.width) - x, std::round(r.y + r.height) - y};
}

// A rectangle for something the content gives a place but no size: `width` by `height`
// centred on the point.
ScreenRect Around(const ScreenRect& rect, float width, float height) {
  // One missing side is enough to treat the rectangle as a point, and then both given sides are
  // ignored. A toggle at {640, 360, 0, 0} with a default of 420 by 64 becomes {430, 328, 420, 64}.
  if (rect.width > 0 && rect.height > 0) return rect;
  return {rect.x - width / 2, rect.y - height / 2, width, height};
}

// The null test comes first so that a pointer over nothing does not match an item whose reference
// is empty.
bool Same(const GameObject* a, const Ref<GameObject>& b) { return a && a == b.Get(); }

}  // namespace

WindowPainter::WindowPainter(SDL_Renderer* renderer, TextureCache& textures)
    : renderer_(renderer), textures_(textures) {
  // Draw clears this list each frame but keeps its storage, so a frame of up to 256 items adds to
  // it without allocating.
  drawn_.reserve(256);
}

// Builds the key, asks the cache for its texture, and copies that to the window. Calls with equal
// keys share one texture, so a change of look must change the kind, the pixel size or a parameter
// to be seen. The callback paints in the shape's own coordinates, from 0, 0 to the snapped width
// and height.
template <class Paint>
void WindowPainter::Shape(std::uint32_t kind, const ScreenRect& at,
                          std::initializer_list<std::uint32_t> params, Paint&& draw) {
  const ScreenRect r = Snapped(at);
  if (r.width < 1 || r.height < 1) return;
  TextureCache::ShapeKey key;
  key.kind = kind;
  key.width = static_cast<int>(r.width);
  key.height = static_cast<int>(r.height);
  // Parameters beyond the key's array are left out and cannot tell two looks apart, so the ones
  // that matter belong first.
  std::size_t i = 0;
  for (std::uint32_t p : params)
    if (i < std::size(key.params)) key.params[i++] = p;
  const TextureCache::Texture& texture = textures_.Shape(key, [&](SpanCanvas& canvas) {
    draw(canvas, static_cast<float>(key.width), static_cast<float>(key.height));
  });
  if (!texture.texture) return;
  const SDL_Rect target{static_cast<int>(r.x), static_cast<int>(r.y), key.width, key.height};
  SDL_RenderCopy(renderer_, texture.texture, nullptr, &target);
}

// A colour with alpha 0 draws nothing, which lets DrawButton pass a clear overlay for a picture
// button at rest. Partly clear colours mix with what is below through the blend mode set in Draw.
void WindowPainter::Fill(const ScreenRect& rect, Color color) {
  if (rect.width <= 0 || rect.height <= 0 || color.a == 0) return;
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  const SDL_FRect r{rect.x, rect.y, rect.width, rect.height};
  SDL_RenderFillRectF(renderer_, &r);
}

namespace {
// A slider of a share (a volume) says its value at its right end; one of whole steps shows
// them as ticks, and its screen names the step beside it.
float SliderValueWidth(const ScreenItem& item) {
  // Measured in row heights: a row 64 pixels high keeps 96 for the percentage. Zero also tells
  // DrawSlider to write no value.
  return item.wholeNumbers ? 0.0f : item.rect.height * 1.5f;
}
}  // namespace

// Shared by DrawSlider and SliderValueAt, so the drawn track and the value under a pointer come
// from the same sums. A captioned 520 by 64 percentage slider at x = 0 gets a track from 218.4 to
// 392, 14.08 thick. The width is kept at 1 or more because SliderValueAt divides by it.
ScreenRect WindowPainter::SliderTrack(const ScreenItem& item) {
  const ScreenRect& r = item.rect;
  // The caption takes the left part when there is one.
  const float left = item.caption.empty() ? r.x + r.height * 0.5f : r.x + r.width * 0.42f;
  const float right = r.x + r.width - r.height * 0.5f - SliderValueWidth(item);
  const float thickness = std::max(r.height * 0.22f, 4.0f);
  return {left, r.CentreY() - thickness / 2, std::max(right - left, 1.0f), thickness};
}

// The reverse of the knob placement in DrawSlider. On a track from 218.4 to 392, x = 305.2 is
// halfway, so a range of 0 to 10 gives 5; a pointer past either end gives that end's value. The
// result is not rounded for whole-number sliders, and the item's rectangle is used as given, with
// no default size filled in.
float WindowPainter::SliderValueAt(const ScreenItem& item, float x) {
  const ScreenRect track = SliderTrack(item);
  const float t = std::clamp((x - track.x) / track.width, 0.0f, 1.0f);
  return item.minValue + (item.maxValue - item.minValue) * t;
}

void WindowPainter::Draw(const ScreenView& view, const Pointer& pointer, double seconds,
                         std::string_view notice) {
  // Set before anything is painted, since the drawers take margins, radii and default sizes from
  // it.
  scale_ = view.Scale();
  const ScreenRect screen{0, 0, view.ScreenWidth(), view.ScreenHeight()};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // These resets keep the last frame's places from outliving it. The ad's buttons, the item list
  // and the two figure boxes are filled again only by the drawers that run this time, so during a
  // full-screen ad the item list stays empty.
  adButtonCount_ = 0;
  drawn_.clear();
  figure1_ = figure2_ = {};
  // The window's backdrop, unless the screen brings a picture of its own over all of it.
  const auto items = view.Items();
  // Checks whether the bottom item hides the whole window, so that the backdrop can be skipped. It
  // must match the screen rectangle exactly and be an opaque picture: a decoration with an
  // undimmed tint, or a HUD with a stage picture. A wrong yes would leave old pixels showing, so
  // any doubt counts as not covered. The empty test has to come before items[0] is read.
  const bool covered = !view.Ad().shown && !items.empty() && items[0].rect == screen &&
                       ((items[0].kind == ItemKind::Decoration && !items[0].picture.empty() &&
                         items[0].tint.a == 255 && textures_.Picture(items[0].picture).opaque) ||
                        (items[0].kind == ItemKind::Hud && !view.Hud().stagePicture.empty() &&
                         textures_.Picture(view.Hud().stagePicture).opaque));
  if (!covered)
    Shape(kBackdrop, screen, {}, [](SpanCanvas& c, float w, float h) {
      c.RoundedRect(0, 0, w, h, 0, kBackdropTop, kBackdropBottom);
    });
  if (view.Ad().shown) {
    DrawAd(view, pointer);
  } else {
    const auto layers = view.Layers();
    // Layers are painted in order, so a later entry in drawn_ lies over an earlier one. Each entry
    // keeps the rectangle the drawer returned, which can differ from the item's own when the
    // content gave only a point or the picture was fitted.
    for (std::size_t l = 0; l < layers.size(); ++l)
      for (std::size_t i = layers[l].first; i < layers[l].first + layers[l].count; ++i)
        drawn_.push_back({i, l, DrawItem(view, items[i], pointer, seconds)});
  }
  // The fade is a share from 0 to 1 turned into the alpha of black: 0.5 gives 127. A value above 1
  // would not fit the byte.
  if (view.Fade() > 0 && !view.Ad().shown)
    Fill(screen, Color{0, 0, 0, static_cast<std::uint8_t>(view.Fade() * 255)});
  // The banner is the ad network's, over the game's fades; a full-screen ad covers it.
  if (view.Banner().shown && !view.Ad().shown) DrawBanner(view.Banner(), pointer.bannerHovered);
  if (!notice.empty()) {
    // The band is 56 pixels high at scale 1 and never under 28, so the notice stays readable in a
    // small window. It is painted last, over ads and fades too.
    const float h = std::round(56 * std::max(scale_, 0.5f));
    const ScreenRect band{0, screen.height - h, screen.width, h};
    Fill(band, Color{150, 30, 36, 235});
    DrawLabel(notice, {band.x + 16, band.y, band.width - 32, band.height},
              TextLook{std::round(h * 0.42f), Color{}, TextAlignment::Left, true}, false);
  }
  // Stays after the last lookup: the drawers hold references to cached textures only while they
  // run, and none is used past this point.
  textures_.EndFrame();
}

ScreenRect WindowPainter::DrawItem(const ScreenView& view, const ScreenItem& item,
                                   const Pointer& pointer, double seconds) {
  // There is no default case, so a compiler that checks enum switches can point out a new kind
  // without a drawer. The return after the switch covers a value outside the listed kinds.
  switch (item.kind) {
    case ItemKind::Decoration:
      return DrawDecoration(item);
    case ItemKind::Picture:
      return DrawPicture(item.picture, item.rect, item.tint, FitOf(item), item.caption);
    case ItemKind::Text:
      DrawLabel(item.caption, item.rect, item.look, true);
      return item.rect;
    case ItemKind::Button:
      return DrawButton(item, pointer);
    case ItemKind::Toggle:
      return DrawToggle(item, pointer);
    case ItemKind::Slider:
      return DrawSlider(item, pointer);
    case ItemKind::Field:
      return DrawField(item, pointer);
    case ItemKind::Hud:
      DrawHud(view.Hud(), seconds);
      return item.rect;
  }
  return item.rect;
}

ScreenRect WindowPainter::DrawDecoration(const ScreenItem& item) {
  if (!item.picture.empty())
    return DrawPicture(item.picture, item.rect, item.tint, FitOf(item), item.picture);
  // A panel: the image's colour, softly rounded.
  const float radius = 14 * scale_;
  Shape(kPanel, item.rect, {Packed(item.tint), static_cast<std::uint32_t>(radius)},
        [&](SpanCanvas& c, float w, float h) { c.RoundedRect(0, 0, w, h, radius, item.tint); });
  return item.rect;
}

// Finds the texture, settles the target rectangle and the part of the picture to show, then copies
// it. A picture that cannot be had becomes a labelled placeholder in the same place. The returned
// rectangle is where the picture lies: with Fit::Inside it leaves out the empty margins around it.
ScreenRect WindowPainter::DrawPicture(std::string_view picture, const ScreenRect& at, Color tint,
                                      Fit fit, std::string_view label) {
  const TextureCache::Texture& texture = textures_.Picture(picture);
  if (!texture.texture) {
    // Of the size the content gives it; a point gets a small square.
    const ScreenRect placeholder = Around(at, 96 * scale_, 96 * scale_);
    DrawPlaceholder(placeholder, label);
    return placeholder;
  }
  ScreenRect rect = Around(at, texture.width * scale_, texture.height * scale_);
  SDL_Rect source{0, 0, texture.width, texture.height};
  if (fit == Fit::Inside && texture.width > 0 && texture.height > 0) {
    // The smaller ratio makes the whole picture fit. A 400 by 200 picture in a 300 by 300
    // rectangle is scaled by 0.75 to 300 by 150 and centred, leaving 75 pixels free above and
    // below.
    const float by = std::min(rect.width / texture.width, rect.height / texture.height);
    const float w = texture.width * by, h = texture.height * by;
    rect = {rect.CentreX() - w / 2, rect.CentreY() - h / 2, w, h};
  } else if (fit == Fit::Cover && rect.width > 0 && rect.height > 0) {
    // The middle of the picture in the rectangle's shape.
    const float by = std::max(rect.width / texture.width, rect.height / texture.height);
    // The larger ratio fills the rectangle, and what sticks out is cut from the source. A 1600 by
    // 900 picture in a 1000 by 1000 rectangle is scaled by 1.11, so its middle 900 by 900 is
    // shown, starting at x = 350. The min keeps rounding from reaching past the picture's edge.
    source.w = std::min(texture.width, static_cast<int>(std::lround(rect.width / by)));
    source.h = std::min(texture.height, static_cast<int>(std::lround(rect.height / by)));
    source.x = (texture.width - source.w) / 2;
    source.y = (texture.height - source.h) / 2;
  }
  // SDL keeps these settings on the texture, and the same cached picture may be drawn again with
  // another tint, so all three are set before every copy. An opaque picture at full alpha looks
  // the same without blending, which spares the mixing.
  SDL_SetTextureColorMod(texture.texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture.texture, tint.a);
  SDL_SetTextureBlendMode(
      texture.texture, texture.opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  // Whole pixels: a picture drawn at its own size is copied, not resampled.
  const ScreenRect snapped = Snapped(rect);
  const SDL_Rect target{static_cast<int>(snapped.x), static_cast<int>(snapped.y),
                        static_cast<int>(snapped.width), static_cast<int>(snapped.height)};
  SDL_RenderCopy(renderer_, texture.texture, &source, &target);
  return rect;
}

void WindowPainter::DrawPlaceholder(const ScreenRect& r, std::string_view label) {
  const float edge = std::max(2.0f, 2 * scale_);
  Shape(kPlaceholderShape, r, {static_cast<std::uint32_t>(edge)},
        [edge](SpanCanvas& c, float w, float h) {
          c.Rect(0, 0, w, h, kPlaceholder);
          c.Capsule(0, 0, w, h, edge / 3, Color{110, 106, 130, 255});
          c.Capsule(w, 0, 0, h, edge / 3, Color{110, 106, 130, 255});
          c.RoundedOutline(0, 0, w, h, 0, edge, Color{150, 146, 170, 255});
        });
  // The letters take 16 percent of the shorter side, within limits. At scale 1 a square of 96 gets
  // about 15 pixels and one of 400 stops at 32.
  TextLook look{std::clamp(std::min(r.width, r.height) * 0.16f, 10.0f, 22 * scale_ + 10),
                Color{230, 228, 240, 255}, TextAlignment::Center, true};
  const SDL_Rect clip{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                      static_cast<int>(r.height)};
  // DrawLabel centres its text without cutting it to the rectangle's height, so a long name could
  // run over neighbouring items. The clip must be lifted afterwards, or the rest of the frame
  // would be cut to this rectangle.
  SDL_RenderSetClipRect(renderer_, &clip);
  DrawLabel(label, r, look, true);
  SDL_RenderSetClipRect(renderer_, nullptr);
}

// Settles the button's rectangle first, then paints the face, the lock mark and the caption, in
// that order, so the caption can make room for the lock. Hover and press count only for an
// interactable button. The returned rectangle leaves out the margin for shadow and ring.
ScreenRect WindowPainter::DrawButton(const ScreenItem& item, const Pointer& pointer) {
  const bool hovered = Same(pointer.hovered, item.object) && item.interactable;
  const bool pressed = Same(pointer.pressed, item.object) && item.interactable;
  TextLook look = item.look;
  if (look.size <= 0) look = {DefaultTextSize(scale_), Color{}, TextAlignment::Center, true};
  int textWidth = 0, textHeight = 0;
  // Measuring is needed only when the button must be sized from its caption. At scale 1 a caption
  // of 100 by 30 gives a button of 140 by 54.
  if (item.rect.width <= 0 || item.rect.height <= 0)
    textures_.Measure(item.caption, static_cast<int>(look.size), look.bold, textWidth, textHeight);
  ScreenRect r = Around(item.rect, textWidth + 40 * scale_, textHeight + 24 * scale_);
  // A pressed button sinks by two scaled pixels. Doing this before the face is worked out moves
  // the shadow, lock and caption with it, and the returned rectangle too.
  if (pressed) r.y += 2 * scale_;
  const float radius = std::min(r.height * 0.28f, 22 * scale_);
  const float margin = std::ceil(6 * scale_);  // room for the shadow and the focus ring
  const ScreenRect face{r.x - margin, r.y - margin, r.width + 2 * margin, r.height + 2 * margin};

  if (!item.picture.empty()) {
    // A picture button: the picture is the button.
    DrawPicture(item.picture, r, item.tint, FitOf(item),
                item.caption.empty() ? std::string_view(item.picture) : item.caption);
    // The first state that holds wins: disabled or locked, then pressed, then hovered. A resting
    // button gets alpha 0, which Fill skips.
    const Color over = !item.interactable || item.locked ? Color{10, 10, 16, 120}
                       : pressed                         ? Color{0, 0, 0, 70}
                       : hovered                         ? Color{255, 255, 255, 40}
                                                         : Color{0, 0, 0, 0};
    Fill(r, over);
    // Only the ring is painted here, over the picture. Its key has zeros where a full button body
    // puts its two colours, which keeps the two kinds of texture apart.
    if (item.focused)
      Shape(kButtonFace, face, {0, 0, 1, static_cast<std::uint32_t>(radius)},
            [&](SpanCanvas& c, float w, float h) {
              c.RoundedOutline(margin - 4 * scale_, margin - 4 * scale_,
                               w - 2 * margin + 8 * scale_, h - 2 * margin + 8 * scale_,
                               radius + 4 * scale_, std::max(2.0f, 4 * scale_), kFocus);
            });
  } else {
    // The body: the image's colour where the content gives one, else the window's.
    Color top = kButtonTop, bottom = kButtonBottom;
    // A default colour means the content gave none. Otherwise the top is lightened by 12 percent
    // towards white with its alpha kept, so a channel of 100 becomes 119.
    if (item.tint != Color{}) {
      top = Mix(item.tint, Color{255, 255, 255, item.tint.a}, 0.12f);
      bottom = item.tint;
    }
    // Locked outranks disabled, disabled outranks pressed, and pressed outranks hovered. The first
    // three replace the content's tint outright, while hovering still lets half of the bottom
    // colour through.
    if (item.locked) {
      top = bottom = kButtonLocked;
    } else if (!item.interactable) {
      top = bottom = kButtonDisabled;
    } else if (pressed) {
      top = bottom = kButtonPressed;
    } else if (hovered) {
      top = kButtonHovered;
      bottom = Mix(kButtonHovered, bottom, 0.5f);
    }
    const float s = scale_;
    Shape(kButtonFace, face,
          {Packed(top), Packed(bottom), item.focused ? 1u : 0u, static_cast<std::uint32_t>(radius)},
          [&](SpanCanvas& c, float w, float h) {
            // The canvas covers the face with its margins, so the body is found again by taking
            // the margin off each side.
            const float bw = w - 2 * margin, bh = h - 2 * margin;
            c.RoundedRect(margin, margin + 3 * s, bw, bh, radius, Color{0, 0, 0, 90});
            c.RoundedRect(margin, margin, bw, bh, radius, bottom);
            // A gloss on the upper half of a button; a panel-sized one stays flat.
            if (bh < 160 * s)
              c.RoundedRect(margin + 2 * s, margin + 2 * s, bw - 4 * s, bh * 0.5f, radius * 0.8f,
                            WithAlpha(top, top.a * 3 / 4));
            c.RoundedOutline(margin, margin, bw, bh, radius, std::max(1.5f, 2 * s), kEdge);
            if (item.focused)
              c.RoundedOutline(margin - 4 * s, margin - 4 * s, bw + 8 * s, bh + 8 * s,
                               radius + 4 * s, std::max(2.0f, 4 * s), kFocus);
          });
  }
  // Where a caption has to end: the button's right edge, moved left when there is a lock. A 200 by
  // 60 button at x = 0 and scale 1 has a lock 42 wide starting at 149, and a caption box reaching
  // further is cut there.
  float lockLeft = r.x + r.width;
  if (item.locked) {
    // The lock mark at the button's right end.
    const float size = std::min(r.height * 0.7f, 48 * scale_);
    lockLeft = r.x + r.width - size - r.height * 0.15f;
    DrawPicture("lock", {lockLeft, r.CentreY() - size / 2, size, size}, Color{}, Fit::Inside,
                "lock");
  }
  // A picture button's face is its picture (its placeholder carries the caption), with
  // its label where the content places one.
  const bool placed = item.captionRect != item.rect && item.captionRect.width > 0;
  if (!item.caption.empty() && (item.picture.empty() || placed)) {
    if (!item.interactable || item.locked) look.color = Mix(look.color, kDimText, 0.6f);
    ScreenRect box = placed ? item.captionRect : r;
    // The caption keeps clear of the lock mark.
    if (item.locked && box.x + box.width > lockLeft) box.width = std::max(0.0f, lockLeft - box.x);
    DrawLabel(item.caption, box, look, true);
  }
  return r;
}

ScreenRect WindowPainter::DrawToggle(const ScreenItem& item, const Pointer& pointer) {
  const ScreenRect r = Around(item.rect, 420 * scale_, 64 * scale_);
  const bool lit = Same(pointer.hovered, item.object) || item.focused;
  const float s = scale_;
  // The switch at the right end, its knob right when on.
  const float h = r.height * 0.56f, w = h * 1.9f;
  // Given in the row's own coordinates, because the painter starts at the row's corner. In a 420
  // by 64 row the switch starts at about 339, and the caption below ends at about 333, just short
  // of it.
  const float x = r.width - w - r.height * 0.2f, y = r.height / 2 - h / 2;
  Shape(kToggleFace, r, {item.on ? 1u : 0u, lit ? 1u : 0u, item.focused ? 1u : 0u},
        [&](SpanCanvas& c, float cw, float ch) {
          if (lit) c.RoundedRect(0, 0, cw, ch, 12 * s, Color{255, 255, 255, 18});
          c.RoundedRect(x, y, w, h, h / 2, item.on ? kOn : kTrack);
          c.RoundedOutline(x, y, w, h, h / 2, std::max(1.5f, 2 * s), kEdge);
          c.Circle(item.on ? x + w - h / 2 : x + h / 2, y + h / 2, h * 0.42f,
                   Color{245, 245, 250, 255});
          if (item.focused) c.RoundedOutline(0, 0, cw, ch, 12 * s, std::max(2.0f, 3 * s), kFocus);
        });
  TextLook look = item.look;
  if (look.size <= 0) look = {DefaultTextSize(scale_), Color{}, TextAlignment::Left, false};
  look.alignment = TextAlignment::Left;
  DrawLabel(item.caption, {r.x + r.height * 0.3f, r.y, x - r.height * 0.4f, r.height}, look, true);
  return r;
}

ScreenRect WindowPainter::DrawField(const ScreenItem& item, const Pointer& pointer) {
  const ScreenRect r = Around(item.rect, 520 * scale_, 64 * scale_);
  const bool lit = Same(pointer.hovered, item.object) || item.focused;
  const float s = scale_;
  // A tint that is fully clear means no colour of its own, so the field falls back to dark blue.
  const Color fill = item.tint.a > 0 ? item.tint : Color{28, 35, 64, 255};
  Shape(kFieldFace, r, {Packed(fill), lit ? 1u : 0u, item.focused ? 1u : 0u},
        [&](SpanCanvas& c, float w, float h) {
          c.RoundedRect(0, 0, w, h, 10 * s, fill);
          c.RoundedOutline(0, 0, w, h, 10 * s, std::max(1.5f, 2 * s), lit ? kFocus : kEdge);
        });
  TextLook look = item.look;
  if (look.size <= 0) look = {DefaultTextSize(scale_), Color{}, TextAlignment::Left, false};
  look.alignment = TextAlignment::Left;
  const ScreenRect inside{r.x + r.height * 0.3f, r.y, r.width - r.height * 0.6f, r.height};
  // The placeholder shows only while the field is empty and without focus. A focused empty field
  // shows just the caret, so the hint is not mistaken for typed text.
  if (item.caption.empty() && !item.focused) {
    look.color = Color{150, 156, 178, 255};
    DrawLabel(item.placeholder, inside, look, true);
  } else {
    // The caret at the end of what is typed while the field has the focus.
    DrawLabel(item.focused ? item.caption + "|" : item.caption, inside, look, true);
  }
  return r;
}

ScreenRect WindowPainter::DrawSlider(const ScreenItem& item, const Pointer& pointer) {
  // A copy is needed because SliderTrack works from the item's rectangle, which must first be
  // given a size and whole-pixel edges.
  ScreenItem placed = item;
  placed.rect = Snapped(Around(item.rect, 520 * scale_, 64 * scale_));
  const ScreenRect& r = placed.rect;
  const bool active = Same(pointer.hovered, item.object) || Same(pointer.pressed, item.object);
  const ScreenRect track = SliderTrack(placed);
  const float span = item.maxValue - item.minValue;
  // A slider whose two ends are equal would divide by zero, so its knob rests at the left. A value
  // outside the range is held at the nearer end.
  const float t = span == 0 ? 0 : std::clamp((item.value - item.minValue) / span, 0.0f, 1.0f);
  // Drawn in the slider's own coordinates; the knob's place is part of the look.
  const float tx = track.x - r.x, ty = track.y - r.y;
  // Rounded to a whole pixel because it goes into the cache key: small changes of value that leave
  // the knob on the same pixel reuse the same texture.
  const float knobX = std::round(tx + track.width * t);
  // Ticks are for whole-number sliders of up to ten steps; wider ranges get none. A range of 1 to
  // 5 has four steps and so five dots, as the loop below includes both ends.
  const int ticks = item.wholeNumbers && span > 0 && span <= 10 ? static_cast<int>(span) : 0;
  const float s = scale_;
  Shape(kSliderFace, r,
        {static_cast<std::uint32_t>(knobX), active ? 1u : 0u, item.focused ? 1u : 0u,
         static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(tx)},
        [&](SpanCanvas& c, float w, float h) {
          if (active || item.focused) c.RoundedRect(0, 0, w, h, 12 * s, Color{255, 255, 255, 18});
          c.RoundedRect(tx, ty, track.width, track.height, track.height / 2, kTrack);
          c.RoundedRect(tx, ty, knobX - tx, track.height, track.height / 2, kButtonHovered);
          for (int i = 0; i <= ticks && ticks > 0; ++i)
            c.Circle(tx + track.width * i / ticks, ty + track.height / 2, track.height * 0.22f,
                     Color{200, 204, 220, 160});
          const float knob = h * 0.26f;
          c.Circle(knobX, ty + track.height / 2, knob + 2 * s, kEdge);
          c.Circle(knobX, ty + track.height / 2, knob,
                   active ? Color{255, 255, 255, 255} : Color{226, 230, 242, 255});
          if (item.focused) c.RoundedOutline(0, 0, w, h, 12 * s, std::max(2.0f, 3 * s), kFocus);
        });
  TextLook look = item.look;
  if (look.size <= 0) look = {DefaultTextSize(scale_), Color{}, TextAlignment::Left, false};
  if (!item.caption.empty()) {
    look.alignment = TextAlignment::Left;
    DrawLabel(item.caption, {r.x + r.height * 0.3f, r.y, track.x - r.x - r.height * 0.5f, r.height},
              look, true);
  }
  if (const float valueWidth = SliderValueWidth(placed); valueWidth > 0) {
    // Room enough for "100%" and its terminator, since t lies between 0 and 1. The figure is the
    // share of the range, not the value: 1 on a range of 0 to 2 reads 50%.
    char value[8];
    std::snprintf(value, sizeof value, "%d%%", static_cast<int>(std::lround(t * 100)));
    look.alignment = TextAlignment::Right;
    DrawLabel(value, {r.x + r.width - r.height * 0.3f - valueWidth, r.y, valueWidth, r.height},
              look, true);
  }
  return r;
}

// Gets the lettering from the cache as one texture and places it by the look's alignment. It is
// centred vertically and not cut, so tall text can reach past the rectangle. Empty text draws
// nothing, so callers may pass labels that are not in use.
void WindowPainter::DrawLabel(std::string_view text, const ScreenRect& rect, const TextLook& look,
                              bool shadow) {
  if (text.empty()) return;
  const int size = std::max(
      6, static_cast<int>(std::lround(look.size > 0 ? look.size : DefaultTextSize(scale_))));
  // Text wraps at the rectangle's width, unless that is narrower than one letter size; 0 is passed
  // then. This covers labels placed at a point.
  const int wrap = rect.width >= size ? static_cast<int>(rect.width) : 0;
  // The shadow falls a fourteenth of the letter size away, at least one pixel: 2 pixels for size
  // 28.
  const int offset = shadow ? std::max(1, static_cast<int>(std::lround(size / 14.0f))) : 0;
  const TextureCache::Texture& texture =
      textures_.Label(text, size, look.bold, wrap, look.alignment, look.color, offset);
  if (!texture.texture) return;
  // Placed by the letters, not by the shadow under them.
  const float w = static_cast<float>(texture.width - offset);
  const float h = static_cast<float>(texture.height - offset);
  // Centred by default. Left and right need an edge to align to, so a label at a point stays
  // centred whatever its look says.
  float x = rect.CentreX() - w / 2;
  if (rect.width > 0 && look.alignment == TextAlignment::Left) x = rect.x;
  if (rect.width > 0 && look.alignment == TextAlignment::Right) x = rect.x + rect.width - w;
  const float y = rect.CentreY() - h / 2;
  const SDL_Rect target{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                        texture.width, texture.height};
  SDL_RenderCopy(renderer_, texture.texture, nullptr, &target);
}

// Paints one fighter and notes the box it stands in. `player` must be 1 or 2, as it picks both the
// streamed texture and the box. `footX` and `floorY` are where the feet rest in the window.
void WindowPainter::DrawFigure(int player, const HudBlock::Figure& figure, float footX,
                               float floorY, float height, float stride, double seconds) {
  // Drawn every frame on a canvas round the figure, then shown as one texture.
  // Lying down it reaches a whole height behind its feet.
  const bool lying = figure.pose == FighterPose::KnockedOut ||
                     figure.pose == FighterPose::KnockedDown || figure.pose == FighterPose::Fall ||
                     figure.pose == FighterPose::WakeUp || figure.pose == FighterPose::Thrown;
  const float reach = lying ? 1.15f : 0.8f;
  // The canvas starts on a whole pixel and the remainder goes to the figure's foot position, so
  // slow movement stays smooth. With the feet at 300.5, a height of 200 and a standing pose, the
  // canvas starts at 140 and the foot is drawn at 160.5 inside it.
  const float left = std::floor(footX - reach * height), top = std::floor(floorY - 1.25f * height);
  const int w = static_cast<int>(std::ceil(2 * reach * height)) + 2;
  const int h = static_cast<int>(std::ceil(1.35f * height)) + 2;
  figureCanvas_.Reset(w, h);
  FighterFigure::Draw(figureCanvas_, figure, footX - left, floorY - top, height, stride, seconds);
  // Each player has a separate slot, since both figures are shown in the same frame. If there is
  // no texture the figure's box stays empty for this frame.
  const TextureCache::Texture& texture = textures_.Stream(player - 1, figureCanvas_);
  if (!texture.texture) return;
  const SDL_Rect source{0, 0, w, h};
  const SDL_Rect target{static_cast<int>(left), static_cast<int>(top), w, h};
  SDL_RenderCopy(renderer_, texture.texture, &source, &target);
  (player == 1 ? figure1_ : figure2_) = {footX - height * 0.3f, floorY - height, height * 0.6f,
                                         height};
}

// Paints the fight from back to front: stage, fighters, training boxes, then the portraits, bars,
// rounds and texts over them. Positions in `hud` are shares of the stage's width, and heights
// above the floor use the same unit.
void WindowPainter::DrawHud(const HudBlock& hud, double seconds) {
  const ScreenRect& r = hud.rect;
  // The stage: its picture, or an evening sky over a floor.
  if (!hud.stagePicture.empty() && textures_.Picture(hud.stagePicture).texture) {
    // The stage keeps its shape in any window, as a camera's view would.
    DrawPicture(hud.stagePicture, r, Color{}, Fit::Cover, hud.stagePicture);
  } else {
    Fill({r.x, r.y, r.width, r.height * 0.8f}, Color{60, 56, 100, 255});
    Fill({r.x, r.y + r.height * 0.8f, r.width, r.height * 0.2f}, Color{60, 44, 34, 255});
  }
  const float floorY = r.y + r.height * 0.86f;
  if (hud.fighting) {
    // A camera on the fighters: it shows part of the stage, centred between them, so a
    // stage unit is as wide as it is tall.
    constexpr float kView = 0.72f;  // of the stage's width
    const float left = r.x + r.width * 0.08f, span = r.width * 0.84f;
    // The view is centred between the fighters but kept on the stage. With fighters at 0.2 and 0.4
    // it would start at -0.06 and is held at 0; at 0.6 and 0.8 it would start at 0.34 and stops at
    // 0.28.
    const float from = std::clamp((hud.stage1 + hud.stage2) / 2 - kView / 2, 0.0f, 1.0f - kView);
    const float perStage = span / kView;  // pixels per stage width
    auto screenX = [&](float at) { return left + (at - from) * perStage; };
    // The figure is 1.8 stage units tall, on a stage of 10.
    const float height = std::min(r.height * 0.46f, perStage * 0.18f);
    // Adds up the distance walked, in hundredths of the visible span, for DrawFigure to pace the
    // legs by. Moving 0.01 in a span of 1075 pixels adds about 0.11. A last position below 0 means
    // there is none yet, so the first frame adds nothing.
    auto step = [span](float at, float& last, float& stride) {
      if (last >= 0) stride += std::fabs(at - last) * span / 100;
      last = at;
    };
    step(hud.stage1, lastStage1_, stride1_);
    step(hud.stage2, lastStage2_, stride2_);
    // The one knocked out lies under the one standing.
    const bool firstBelow = hud.figure1.pose == FighterPose::KnockedOut;
    auto draw = [&](int player) {
      const HudBlock::Figure& figure = player == 1 ? hud.figure1 : hud.figure2;
      const float at = player == 1 ? hud.stage1 : hud.stage2;
      // The added time differs by 0.7 seconds between the players, so two fighters in the same
      // pose do not move in step.
      DrawFigure(player, figure, screenX(at), floorY - figure.lift * perStage, height,
                 player == 1 ? stride1_ : stride2_, seconds + player * 0.7);
    };
    // The second one drawn is on top. That is player 1, unless player 1 is knocked out.
    draw(firstBelow ? 1 : 2);
    draw(firstBelow ? 2 : 1);
    // The training room's boxes: hurt boxes green, hit boxes red.
    const HudBlock::Training& t = hud.training;
    for (int i = 0; i < t.boxCount && i < HudBlock::kBoxes; ++i) {
      const HudBlock::Box& b = t.boxes[static_cast<std::size_t>(i)];
      const Color edge = b.hit ? Color{240, 60, 50, 230} : Color{60, 220, 90, 200};
      const Color inside = b.hit ? Color{240, 60, 50, 60} : Color{60, 220, 90, 40};
      // A box's y is the height of its lower edge above the floor, while the window counts
      // downwards, so its top is found from y plus h.
      const ScreenRect box{screenX(b.x), floorY - (b.y + b.h) * perStage, b.w * perStage,
                           b.h * perStage};
      const float line = std::max(2.0f, 2 * scale_);
      Fill(box, inside);
      Fill({box.x, box.y, box.width, line}, edge);
      Fill({box.x, box.y + box.height - line, box.width, line}, edge);
      Fill({box.x, box.y, line, box.height}, edge);
      Fill({box.x + box.width - line, box.y, line, box.height}, edge);
    }
  } else {
    // Forgets the last positions when no fight is on, so the jump to the next fight's starting
    // places does not count as walking.
    lastStage1_ = lastStage2_ = -1;
  }
  const HudBlock::Layout& at = hud.layout;
  // The width test matters because DrawPicture takes a rectangle without a size as a point and
  // would draw the portrait there at the picture's own size.
  if (!hud.portrait1.empty() && at.portrait1.width > 0)
    DrawPicture(hud.portrait1, at.portrait1, Color{}, Fit::Inside, hud.portrait1);
  if (!hud.portrait2.empty() && at.portrait2.width > 0)
    DrawPicture(hud.portrait2, at.portrait2, Color{}, Fit::Inside, hud.portrait2);
  DrawLifeBar(Around(at.life1, r.width * 0.38f, 28 * scale_), hud.life1, false);
  DrawLifeBar(Around(at.life2, r.width * 0.38f, 28 * scale_), hud.life2, true);
  DrawRounds(at.rounds1, hud.rounds1, hud.roundWonPicture);
  DrawRounds(at.rounds2, hud.rounds2, hud.roundWonPicture);
  DrawLabel(hud.name1, at.name1.rect, at.name1.look, true);
  DrawLabel(hud.name2, at.name2.rect, at.name2.look, true);
  if (!hud.timer.empty()) {
    const ScreenRect box = Around(at.timer.rect, 110 * scale_, 90 * scale_);
    const float radius = 12 * scale_;
    Shape(kPanel, box, {Packed(Color{10, 12, 24, 170}), static_cast<std::uint32_t>(radius)},
          [radius](SpanCanvas& c, float w, float h) {
            c.RoundedRect(0, 0, w, h, radius, Color{10, 12, 24, 170});
          });
    DrawLabel(hud.timer, box, at.timer.look, true);
  }
  DrawLabel(hud.alert1, at.alert1.rect, at.alert1.look, true);
  DrawLabel(hud.alert2, at.alert2.rect, at.alert2.look, true);
  DrawLabel(hud.mainAlert, at.mainAlert.rect, at.mainAlert.look, true);
  DrawLabel(hud.info, at.info.rect, at.info.look, true);
  if (hud.training.shown) {
    // The training room's tools, under player 1's life bar.
    const HudBlock::Training& t = hud.training;
    TextLook look;
    look.size = 22 * scale_;
    look.color = Color{240, 240, 230, 255};
    look.alignment = TextAlignment::Left;
    float y = at.life1.y + at.life1.height + 56 * scale_;
    // An empty line is skipped without moving y, so the lines in use close up with no gap.
    for (const std::string* line : {&t.inputs, &t.move, &t.result, &t.dummy}) {
      if (line->empty()) continue;
      DrawLabel(*line, {r.x + 24 * scale_, y, r.width * 0.6f, 28 * scale_}, look, true);
      y += 30 * scale_;
    }
  }
}

// Blackens the whole strip, then paints the banner itself inside it, a little brighter while
// hovered. The "Ad" mark ends 1.6 badge widths from the left and the text starts at 1.9, so they
// do not touch.
void WindowPainter::DrawBanner(const BannerStrip& banner, bool hovered) {
  Fill(banner.strip, Color{0, 0, 0, 255});
  const ScreenRect& r = banner.banner;
  Fill(r, hovered ? Color{255, 255, 255, 255} : Color{238, 240, 244, 255});
  Fill({r.x, r.y, r.width, std::max(1.0f, r.height * 0.04f)}, Color{190, 194, 204, 255});
  // A test ad's look: the network's "Ad" mark and what is shown.
  const float badge = std::round(r.height * 0.42f);
  const ScreenRect mark{r.x + badge * 0.3f, r.y + r.height * 0.1f, badge * 1.3f, badge};
  Fill(mark, kGold);
  TextLook look{std::round(badge * 0.7f), Color{30, 30, 30, 255}, TextAlignment::Center, true};
  DrawLabel("Ad", mark, look, false);
  // The text is rebuilt in a member string, whose storage is kept between frames.
  bannerLabel_.clear();
  bannerLabel_ += "Test ad: ";
  bannerLabel_ += AdNetworkName(banner.network);
  bannerLabel_ += " banner, ";
  bannerLabel_ += banner.size;
  look.size = std::round(std::min(r.height * 0.34f, 30 * scale_ + 8));
  look.bold = false;
  DrawLabel(bannerLabel_, {r.x + badge * 1.9f, r.y, r.width - badge * 2.2f, r.height}, look, false);
}

// Paints a dark red bar at full length and lays the remaining life over it, so what was lost shows
// through. The fraction is not clamped here and must lie between 0 and 1, or the fill would leave
// the bar.
void WindowPainter::DrawLifeBar(const ScreenRect& r, const HudBlock::Life& life, bool fromRight) {
  if (!life.shown) return;
  const float edge = std::max(2.0f, 3 * scale_);
  Fill({r.x - edge, r.y - edge, r.width + 2 * edge, r.height + 2 * edge}, Color{12, 12, 20, 230});
  Fill(r, Color{110, 20, 24, 255});
  // Green when full, through yellow to red as it runs out.
  const float f = life.fraction;
  // Both halves meet at yellow when the fraction is 0.5. At 0.75 the colour is halfway from yellow
  // to green, {155, 210, 65}.
  const Color fill = f > 0.5f
                         ? Mix(Color{250, 210, 40, 255}, Color{60, 210, 90, 255}, (f - 0.5f) * 2)
                         : Mix(Color{230, 50, 40, 255}, Color{250, 210, 40, 255}, f * 2);
  const float w = r.width * f;
  // With `fromRight` the fill keeps its right end fixed and shrinks from the left; otherwise the
  // left end is fixed.
  const float x = fromRight ? r.x + r.width - w : r.x;
  Fill({x, r.y, w, r.height * 0.3f}, Mix(fill, Color{255, 255, 255, 255}, 0.35f));
  Fill({x, r.y + r.height * 0.3f, w, r.height * 0.45f}, fill);
  Fill({x, r.y + r.height * 0.75f, w, r.height * 0.25f}, Mix(fill, Color{0, 0, 0, 255}, 0.25f));
}

void WindowPainter::DrawRounds(const std::array<ScreenRect, HudBlock::kRoundSlots>& rects,
                               const HudBlock::Rounds& rounds, std::string_view wonPicture) {
  for (int i = 0; i < rounds.count && i < HudBlock::kRoundSlots; ++i) {
    const ScreenRect& slot = rects[static_cast<std::size_t>(i)];
    // Around would turn such a slot into a mark in the window's top left corner.
    if (slot.width <= 0 && slot.x == 0 && slot.y == 0) continue;  // not placed
    const ScreenRect r = Around(slot, 30 * scale_, 30 * scale_);
    // Bit i stands for slot i: with `won` equal to 1 and a count of 2, the first mark is gold and
    // the second dark.
    const bool won = (rounds.won >> i) & 1u;
    // The picture is looked up before use so that a missing one falls back to the gold disc below,
    // not to DrawPicture's placeholder.
    if (won && !wonPicture.empty() && textures_.Picture(wonPicture).texture) {
      DrawPicture(wonPicture, r, Color{}, Fit::Inside, wonPicture);
      continue;
    }
    Shape(kRound, r, {won ? 1u : 0u}, [won](SpanCanvas& c, float w, float h) {
      const float radius = std::min(w, h) / 2;
      c.Circle(w / 2, h / 2, radius, Color{12, 12, 20, 230});
      c.Circle(w / 2, h / 2, radius * 0.72f, won ? kGold : Color{60, 60, 74, 255});
    });
  }
}

void WindowPainter::DrawAd(const ScreenView& view, const Pointer& pointer) {
  const float w = view.ScreenWidth(), h = view.ScreenHeight();
  // The ad is sized from a 1280 by 720 layout and not from scale_; the smaller ratio keeps it
  // inside the window. At 1920 by 1080 this is 1.5.
  const float s = std::min(w / 1280, h / 720);
  Fill({0, 0, w, h}, Color{6, 6, 10, 255});
  const ScreenRect card = Snapped({w * 0.14f, h * 0.1f, w * 0.72f, h * 0.8f});
  Shape(kCard, card, {}, [s](SpanCanvas& c, float cw, float ch) {
    c.RoundedRect(0, 0, cw, ch, 24 * s, Color{244, 244, 248, 255});
  });
  const AdOverlay& ad = view.Ad();
  const TextLook title{34 * s, Color{24, 24, 32, 255}, TextAlignment::Center, true};
  const TextLook small{22 * s, Color{90, 92, 104, 255}, TextAlignment::Center, false};
  DrawLabel("Advertisement", {card.x, card.y + 20 * s, card.width, 50 * s}, title, false);
  // The network, format and placement, as the terminal names them.
  char line[128];
  const std::string_view network = AdNetworkName(ad.network), format = AdFormatName(ad.format);
  const bool placed = !ad.placement.empty();
  // Text views need not end in a zero byte, so their lengths are passed along. A line too long for
  // the buffer is cut.
  std::snprintf(line, sizeof line, "%.*s %.*s%s%s%s", static_cast<int>(network.size()),
                network.data(), static_cast<int>(format.size()), format.data(), placed ? " (" : "",
                ad.placement.c_str(), placed ? ")" : "");
  DrawLabel(line, {card.x, card.y + 68 * s, card.width, 32 * s}, small, false);
  const auto actions = AdOverlay::Actions();
  // Limited by the room in adButtons_, which the loop below fills by index.
  const std::size_t count = std::min(actions.size(), adButtons_.size());
  // Three actions a row: the ad's own answers first, what else a viewer does below.
  constexpr std::size_t kPerRow = 3;
  // Rounds up, so five actions take two rows.
  const std::size_t rows = (count + kPerRow - 1) / kPerRow;
  const float gap = 20 * s, bh = 64 * s;
  // The rows are stacked up from the card's lower edge, and the picture gets what is left above.
  // At 1280 by 720 with two rows the buttons start at 468 and the picture runs from 182 to 452.
  const float buttonsTop = card.y + card.height - rows * (bh + gap) - 12 * s;
  DrawPicture("ad_video",
              {card.x + card.width * 0.12f, card.y + 110 * s, card.width * 0.76f,
               buttonsTop - card.y - 126 * s},
              Color{}, Fit::Inside, "ad_video");
  for (std::size_t i = 0; i < count; ++i) {
    // The buttons of a row share its whole width, so a short last row has wider ones: on a
    // 922-pixel card about 263 each for three and 405 each for two.
    const std::size_t row = i / kPerRow, inRow = std::min(kPerRow, count - row * kPerRow);
    const float bw = (card.width * 0.9f - gap * (inRow - 1)) / inRow;
    const ScreenRect b = Snapped({card.x + card.width * 0.05f + (i % kPerRow) * (bw + gap),
                                  buttonsTop + row * (bh + gap), bw, bh});
    // Kept under the action's own index, the same number the pointer's adHovered and adPressed are
    // compared with.
    adButtons_[i] = b;
    const bool hovered = pointer.adHovered == static_cast<int>(i);
    const bool pressed = pointer.adPressed == static_cast<int>(i);
    const Color body = i == 0 ? (pressed   ? Color{30, 120, 60, 255}
                                 : hovered ? Color{70, 200, 110, 255}
                                           : kOn)
                              : (pressed   ? kButtonPressed
                                 : hovered ? kButtonHovered
                                           : kButtonBottom);
    // The third parameter is 2 where DrawButton passes 0 or 1, so these faces do not share a
    // texture with the game's buttons.
    Shape(kButtonFace, b, {Packed(body), Packed(body), 2u},
          [&](SpanCanvas& c, float cw, float ch) { c.RoundedRect(0, 0, cw, ch, 16 * s, body); });
    char label[64];
    std::snprintf(label, sizeof label, "%s", actions[i].label);
    // The cast matters: toupper is undefined for a negative char. An empty label stays empty, as
    // its zero byte is unchanged.
    label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
    DrawLabel(label, b, TextLook{24 * s, Color{}, TextAlignment::Center, true}, false);
  }
  adButtonCount_ = count;
}

}  // namespace ringside
