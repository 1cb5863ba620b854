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
constexpr Color kEdge{12, 14, 26, 200};
constexpr Color kDimText{150, 154, 166, 255};
constexpr Color kTrack{30, 34, 50, 255};
constexpr Color kOn{64, 196, 110, 255};
constexpr Color kGold{250, 196, 40, 255};

float DefaultTextSize(float scale) { return 28 * scale; }

Color WithAlpha(Color color, int alpha) {
  color.a = static_cast<std::uint8_t>(std::clamp(alpha, 0, 255));
  return color;
}

Color Mix(Color a, Color b, float t) {
  auto part = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(std::lround(x + (y - x) * std::clamp(t, 0.0f, 1.0f)));
  };
  return {part(a.r, b.r), part(a.g, b.g), part(a.b, b.b), part(a.a, b.a)};
}

SDL_FRect ToSdl(const ScreenRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

// A rectangle for something the content gives a place but no size: `width` by `height`
// centred on the point.
ScreenRect Around(const ScreenRect& rect, float width, float height) {
  if (rect.width > 0 && rect.height > 0) return rect;
  return {rect.x - width / 2, rect.y - height / 2, width, height};
}

bool Same(const GameObject* a, const Ref<GameObject>& b) { return a && a == b.Get(); }

}  // namespace

WindowPainter::WindowPainter(SDL_Renderer* renderer, TextureCache& textures)
    : renderer_(renderer), textures_(textures) {
  drawn_.reserve(256);
}

ScreenRect WindowPainter::SliderTrack(const ScreenItem& item) {
  const ScreenRect& r = item.rect;
  // The caption takes the left part when there is one.
  const float left = item.caption.empty() ? r.x + r.height * 0.5f : r.x + r.width * 0.42f;
  const float right = r.x + r.width - r.height * 0.5f;
  const float thickness = std::max(r.height * 0.22f, 4.0f);
  return {left, r.CentreY() - thickness / 2, std::max(right - left, 1.0f), thickness};
}

float WindowPainter::SliderValueAt(const ScreenItem& item, float x) {
  const ScreenRect track = SliderTrack(item);
  const float t = std::clamp((x - track.x) / track.width, 0.0f, 1.0f);
  return item.minValue + (item.maxValue - item.minValue) * t;
}

void WindowPainter::Draw(const ScreenView& view, const Pointer& pointer, double seconds) {
  scale_ = view.Scale();
  const float width = view.ScreenWidth(), height = view.ScreenHeight();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  shapes_.Gradient(0, 0, width, height, kBackdropTop, kBackdropBottom);
  Flush();
  adButtonCount_ = 0;
  drawn_.clear();
  figure1_ = figure2_ = {};
  if (view.Ad().shown) {
    DrawAd(view, pointer);
  } else {
    const auto layers = view.Layers();
    for (std::size_t l = 0; l < layers.size(); ++l)
      for (std::size_t i = layers[l].first; i < layers[l].first + layers[l].count; ++i)
        drawn_.push_back({i, l, DrawItem(view, view.Items()[i], pointer, seconds)});
  }
  if (view.Fade() > 0 && !view.Ad().shown) {
    shapes_.Rect(0, 0, width, height, Color{0, 0, 0, static_cast<std::uint8_t>(view.Fade() * 255)});
    Flush();
  }
  textures_.EndFrame();
}

ScreenRect WindowPainter::DrawItem(const ScreenView& view, const ScreenItem& item,
                                   const Pointer& pointer, double seconds) {
  switch (item.kind) {
    case ItemKind::Decoration:
      return DrawDecoration(item);
    case ItemKind::Picture:
      return DrawPicture(item.picture, item.rect, item.tint, item.preserveAspect, item.caption);
    case ItemKind::Text:
      DrawLabel(item.caption, item.rect, item.look, true);
      return item.rect;
    case ItemKind::Button:
      return DrawButton(item, pointer);
    case ItemKind::Toggle:
      return DrawToggle(item, pointer);
    case ItemKind::Slider:
      return DrawSlider(item, pointer);
    case ItemKind::Hud:
      DrawHud(view.Hud(), seconds);
      return item.rect;
  }
  return item.rect;
}

ScreenRect WindowPainter::DrawDecoration(const ScreenItem& item) {
  if (!item.picture.empty())
    return DrawPicture(item.picture, item.rect, item.tint, item.preserveAspect, item.picture);
  // A panel: the image's colour, softly rounded.
  const ScreenRect& r = item.rect;
  shapes_.RoundedRect(r.x, r.y, r.width, r.height, 14 * scale_, item.tint);
  Flush();
  return r;
}

ScreenRect WindowPainter::DrawPicture(std::string_view picture, const ScreenRect& at, Color tint,
                                      bool preserveAspect, std::string_view label) {
  const TextureCache::Texture& texture = textures_.Picture(picture);
  if (!texture.texture) {
    // Of the size the content gives it; a point gets a small square.
    const ScreenRect placeholder = Around(at, 96 * scale_, 96 * scale_);
    DrawPlaceholder(placeholder, label);
    return placeholder;
  }
  ScreenRect rect = Around(at, texture.width * scale_, texture.height * scale_);
  if (preserveAspect && texture.width > 0 && texture.height > 0) {
    const float fit = std::min(rect.width / texture.width, rect.height / texture.height);
    const float w = texture.width * fit, h = texture.height * fit;
    rect = {rect.CentreX() - w / 2, rect.CentreY() - h / 2, w, h};
  }
  SDL_SetTextureColorMod(texture.texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture.texture, tint.a);
  SDL_SetTextureBlendMode(
      texture.texture, texture.opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const SDL_FRect target = ToSdl(rect);
  SDL_RenderCopyF(renderer_, texture.texture, nullptr, &target);
  return rect;
}

void WindowPainter::DrawPlaceholder(const ScreenRect& r, std::string_view label) {
  const float edge = std::max(2.0f, 2 * scale_);
  shapes_.Rect(r.x, r.y, r.width, r.height, Color{60, 58, 78, 200});
  shapes_.Capsule(r.x, r.y, r.x + r.width, r.y + r.height, edge / 2, Color{110, 106, 130, 200});
  shapes_.Capsule(r.x + r.width, r.y, r.x, r.y + r.height, edge / 2, Color{110, 106, 130, 200});
  shapes_.RoundedOutline(r.x, r.y, r.width, r.height, edge, edge, Color{150, 146, 170, 255});
  Flush();
  TextLook look{std::clamp(std::min(r.width, r.height) * 0.16f, 10.0f, 22 * scale_ + 10),
                Color{230, 228, 240, 255}, TextAlignment::Center, true};
  const SDL_Rect clip{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                      static_cast<int>(r.height)};
  SDL_RenderSetClipRect(renderer_, &clip);
  DrawLabel(label, r, look, true);
  SDL_RenderSetClipRect(renderer_, nullptr);
}

ScreenRect WindowPainter::DrawButton(const ScreenItem& item, const Pointer& pointer) {
  const bool hovered = Same(pointer.hovered, item.object) && item.interactable;
  const bool pressed = Same(pointer.pressed, item.object) && item.interactable;
  TextLook look = item.look;
  if (look.size <= 0) look = {DefaultTextSize(scale_), Color{}, TextAlignment::Center, true};
  int textWidth = 0, textHeight = 0;
  if (item.rect.width <= 0 || item.rect.height <= 0)
    textures_.Measure(item.caption, static_cast<int>(look.size), look.bold, textWidth, textHeight);
  ScreenRect r = Around(item.rect, textWidth + 40 * scale_, textHeight + 24 * scale_);
  if (pressed) r.y += 2 * scale_;
  const float radius = std::min(r.height * 0.28f, 22 * scale_);

  if (!item.picture.empty()) {
    // A picture button: the picture is the button.
    DrawPicture(item.picture, r, item.tint, item.preserveAspect,
                item.caption.empty() ? std::string_view(item.picture) : item.caption);
    if (!item.interactable || item.locked)
      shapes_.Rect(r.x, r.y, r.width, r.height, Color{10, 10, 16, 120});
    else if (pressed)
      shapes_.Rect(r.x, r.y, r.width, r.height, Color{0, 0, 0, 70});
    else if (hovered)
      shapes_.Rect(r.x, r.y, r.width, r.height, Color{255, 255, 255, 40});
  } else {
    // The body: the image's colour where the content gives one, else the window's.
    Color top = kButtonTop, bottom = kButtonBottom;
    if (item.tint != Color{})
      top = Mix(item.tint, Color{255, 255, 255, item.tint.a}, 0.12f), bottom = item.tint;
    if (item.locked)
      top = bottom = kButtonLocked;
    else if (!item.interactable)
      top = bottom = kButtonDisabled;
    else if (pressed)
      top = bottom = kButtonPressed;
    else if (hovered)
      top = kButtonHovered, bottom = Mix(kButtonHovered, bottom, 0.5f);
    shapes_.RoundedRect(r.x, r.y + 3 * scale_, r.width, r.height, radius, Color{0, 0, 0, 90});
    shapes_.RoundedRect(r.x, r.y, r.width, r.height, radius, bottom);
    // A gloss on the upper half of a button; a panel-sized one stays flat.
    if (r.height < 160 * scale_)
      shapes_.RoundedRect(r.x + 2 * scale_, r.y + 2 * scale_, r.width - 4 * scale_, r.height * 0.5f,
                          radius * 0.8f, WithAlpha(top, top.a * 3 / 4));
    shapes_.RoundedOutline(r.x, r.y, r.width, r.height, radius, std::max(1.5f, 2 * scale_), kEdge);
  }
  if (item.focused)
    shapes_.RoundedOutline(r.x - 4 * scale_, r.y - 4 * scale_, r.width + 8 * scale_,
                           r.height + 8 * scale_, radius + 4 * scale_, std::max(2.0f, 4 * scale_),
                           kFocus);
  Flush();
  if (item.locked) {
    // The lock mark at the button's right end.
    const float size = std::min(r.height * 0.7f, 48 * scale_);
    DrawPicture("lock",
                {r.x + r.width - size - r.height * 0.15f, r.CentreY() - size / 2, size, size},
                Color{}, true, "lock");
  }
  // A picture button's face is its picture (its placeholder carries the caption).
  if (!item.caption.empty() && item.picture.empty()) {
    if (!item.interactable || item.locked) look.color = Mix(look.color, kDimText, 0.6f);
    const bool placed = item.captionRect != item.rect && item.captionRect.width > 0;
    DrawLabel(item.caption, placed ? item.captionRect : r, look, true);
  }
  return r;
}

ScreenRect WindowPainter::DrawToggle(const ScreenItem& item, const Pointer& pointer) {
  const ScreenRect r = Around(item.rect, 420 * scale_, 64 * scale_);
  const bool hovered = Same(pointer.hovered, item.object);
  if (hovered || item.focused)
    shapes_.RoundedRect(r.x, r.y, r.width, r.height, 12 * scale_, Color{255, 255, 255, 18});
  // The switch at the right end, its knob right when on.
  const float h = r.height * 0.56f, w = h * 1.9f;
  const float x = r.x + r.width - w - r.height * 0.2f, y = r.CentreY() - h / 2;
  shapes_.RoundedRect(x, y, w, h, h / 2, item.on ? kOn : kTrack);
  shapes_.RoundedOutline(x, y, w, h, h / 2, std::max(1.5f, 2 * scale_), kEdge);
  const float knob = h * 0.42f;
  shapes_.Circle(item.on ? x + w - h / 2 : x + h / 2, y + h / 2, knob, Color{245, 245, 250, 255});
  if (item.focused)
    shapes_.RoundedOutline(r.x, r.y, r.width, r.height, 12 * scale_, std::max(2.0f, 3 * scale_),
                           kFocus);
  Flush();
  TextLook look = item.look;
  if (look.size <= 0) look = {DefaultTextSize(scale_), Color{}, TextAlignment::Left, false};
  look.alignment = TextAlignment::Left;
  DrawLabel(item.caption, {r.x + r.height * 0.3f, r.y, x - r.x - r.height * 0.4f, r.height}, look,
            true);
  return r;
}

ScreenRect WindowPainter::DrawSlider(const ScreenItem& item, const Pointer& pointer) {
  ScreenItem placed = item;
  placed.rect = Around(item.rect, 520 * scale_, 64 * scale_);
  const ScreenRect& r = placed.rect;
  const bool active = Same(pointer.hovered, item.object) || Same(pointer.pressed, item.object);
  if (active || item.focused)
    shapes_.RoundedRect(r.x, r.y, r.width, r.height, 12 * scale_, Color{255, 255, 255, 18});
  const ScreenRect track = SliderTrack(placed);
  const float span = item.maxValue - item.minValue;
  const float t = span == 0 ? 0 : std::clamp((item.value - item.minValue) / span, 0.0f, 1.0f);
  shapes_.RoundedRect(track.x, track.y, track.width, track.height, track.height / 2, kTrack);
  shapes_.RoundedRect(track.x, track.y, track.width * t, track.height, track.height / 2,
                      kButtonHovered);
  if (item.wholeNumbers && span > 0 && span <= 10) {
    // A tick per whole value.
    for (int i = 0; i <= static_cast<int>(span); ++i)
      shapes_.Circle(track.x + track.width * i / span, track.CentreY(), track.height * 0.22f,
                     Color{200, 204, 220, 160});
  }
  const float knob = r.height * 0.26f;
  shapes_.Circle(track.x + track.width * t, track.CentreY(), knob + 2 * scale_, kEdge);
  shapes_.Circle(track.x + track.width * t, track.CentreY(), knob,
                 active ? Color{255, 255, 255, 255} : Color{226, 230, 242, 255});
  if (item.focused)
    shapes_.RoundedOutline(r.x, r.y, r.width, r.height, 12 * scale_, std::max(2.0f, 3 * scale_),
                           kFocus);
  Flush();
  if (!item.caption.empty()) {
    TextLook look = item.look;
    if (look.size <= 0) look = {DefaultTextSize(scale_), Color{}, TextAlignment::Left, false};
    look.alignment = TextAlignment::Left;
    DrawLabel(item.caption, {r.x + r.height * 0.3f, r.y, track.x - r.x - r.height * 0.5f, r.height},
              look, true);
  }
  return r;
}

void WindowPainter::DrawLabel(std::string_view text, const ScreenRect& rect, const TextLook& look,
                              bool shadow) {
  if (text.empty()) return;
  const int size = std::max(
      6, static_cast<int>(std::lround(look.size > 0 ? look.size : DefaultTextSize(scale_))));
  const int wrap = rect.width >= size ? static_cast<int>(rect.width) : 0;
  const TextureCache::Texture& texture =
      textures_.Label(text, size, look.bold, wrap, look.alignment);
  if (!texture.texture) return;
  float x = rect.CentreX() - texture.width / 2.0f;
  if (rect.width > 0 && look.alignment == TextAlignment::Left) x = rect.x;
  if (rect.width > 0 && look.alignment == TextAlignment::Right)
    x = rect.x + rect.width - texture.width;
  const float y = rect.CentreY() - texture.height / 2.0f;
  SDL_FRect target{std::round(x), std::round(y), static_cast<float>(texture.width),
                   static_cast<float>(texture.height)};
  if (shadow) {
    const float offset = std::max(1.0f, std::round(size / 14.0f));
    SDL_FRect under{target.x + offset, target.y + offset, target.w, target.h};
    SDL_SetTextureColorMod(texture.texture, 0, 0, 0);
    SDL_SetTextureAlphaMod(texture.texture, static_cast<Uint8>(look.color.a * 0.6f));
    SDL_RenderCopyF(renderer_, texture.texture, nullptr, &under);
  }
  SDL_SetTextureColorMod(texture.texture, look.color.r, look.color.g, look.color.b);
  SDL_SetTextureAlphaMod(texture.texture, look.color.a);
  SDL_RenderCopyF(renderer_, texture.texture, nullptr, &target);
}

void WindowPainter::DrawHud(const HudBlock& hud, double seconds) {
  const ScreenRect& r = hud.rect;
  // The stage: its picture, or an evening sky over a floor.
  if (!hud.stagePicture.empty() && textures_.Picture(hud.stagePicture).texture) {
    DrawPicture(hud.stagePicture, r, Color{}, false, hud.stagePicture);
  } else {
    shapes_.Gradient(r.x, r.y, r.width, r.height * 0.8f, Color{40, 46, 92, 255},
                     Color{150, 90, 90, 255});
    shapes_.Gradient(r.x, r.y + r.height * 0.8f, r.width, r.height * 0.2f, Color{70, 50, 40, 255},
                     Color{40, 28, 22, 255});
  }
  const float floorY = r.y + r.height * 0.86f;
  if (hud.fighting) {
    const float left = r.x + r.width * 0.08f, span = r.width * 0.84f;
    const float height = r.height * 0.42f;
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
      const float footX = left + at * span;
      FighterFigure::Draw(shapes_, figure, footX, floorY, height, player == 1 ? stride1_ : stride2_,
                          seconds + player * 0.7);
      (player == 1 ? figure1_ : figure2_) = {footX - height * 0.3f, floorY - height, height * 0.6f,
                                             height};
    };
    draw(firstBelow ? 1 : 2);
    draw(firstBelow ? 2 : 1);
    Flush();
  } else {
    lastStage1_ = lastStage2_ = -1;
  }
  const HudBlock::Layout& at = hud.layout;
  if (!hud.portrait1.empty() && at.portrait1.width > 0)
    DrawPicture(hud.portrait1, at.portrait1, Color{}, true, hud.portrait1);
  if (!hud.portrait2.empty() && at.portrait2.width > 0)
    DrawPicture(hud.portrait2, at.portrait2, Color{}, true, hud.portrait2);
  DrawLifeBar(Around(at.life1, r.width * 0.38f, 28 * scale_), hud.life1, false);
  DrawLifeBar(Around(at.life2, r.width * 0.38f, 28 * scale_), hud.life2, true);
  DrawRounds(at.rounds1, hud.rounds1, hud.roundWonPicture);
  DrawRounds(at.rounds2, hud.rounds2, hud.roundWonPicture);
  DrawLabel(hud.name1, at.name1.rect, at.name1.look, true);
  DrawLabel(hud.name2, at.name2.rect, at.name2.look, true);
  if (!hud.timer.empty()) {
    const ScreenRect box = Around(at.timer.rect, 110 * scale_, 90 * scale_);
    shapes_.RoundedRect(box.x, box.y, box.width, box.height, 12 * scale_, Color{10, 12, 24, 170});
    Flush();
    DrawLabel(hud.timer, box, at.timer.look, true);
  }
  DrawLabel(hud.alert1, at.alert1.rect, at.alert1.look, true);
  DrawLabel(hud.alert2, at.alert2.rect, at.alert2.look, true);
  DrawLabel(hud.mainAlert, at.mainAlert.rect, at.mainAlert.look, true);
  DrawLabel(hud.info, at.info.rect, at.info.look, true);
}

void WindowPainter::DrawLifeBar(const ScreenRect& r, const HudBlock::Life& life, bool fromRight) {
  if (!life.shown) return;
  const float edge = std::max(2.0f, 3 * scale_);
  shapes_.Rect(r.x - edge, r.y - edge, r.width + 2 * edge, r.height + 2 * edge,
               Color{12, 12, 20, 230});
  shapes_.Rect(r.x, r.y, r.width, r.height, Color{110, 20, 24, 255});
  // Green when full, through yellow to red as it runs out.
  const float f = life.fraction;
  const Color fill = f > 0.5f
                         ? Mix(Color{250, 210, 40, 255}, Color{60, 210, 90, 255}, (f - 0.5f) * 2)
                         : Mix(Color{230, 50, 40, 255}, Color{250, 210, 40, 255}, f * 2);
  const float w = r.width * f;
  const float x = fromRight ? r.x + r.width - w : r.x;
  shapes_.Gradient(x, r.y, w, r.height, Mix(fill, Color{255, 255, 255, 255}, 0.3f), fill);
  shapes_.Rect(x, r.y + r.height * 0.72f, w, r.height * 0.28f, Color{0, 0, 0, 50});
  Flush();
}

void WindowPainter::DrawRounds(const std::array<ScreenRect, HudBlock::kRoundSlots>& rects,
                               const HudBlock::Rounds& rounds, std::string_view wonPicture) {
  for (int i = 0; i < rounds.count && i < HudBlock::kRoundSlots; ++i) {
    const ScreenRect& slot = rects[static_cast<std::size_t>(i)];
    if (slot.width <= 0 && slot.x == 0 && slot.y == 0) continue;  // not placed
    const ScreenRect r = Around(slot, 30 * scale_, 30 * scale_);
    const bool won = (rounds.won >> i) & 1u;
    if (won && !wonPicture.empty() && textures_.Picture(wonPicture).texture) {
      DrawPicture(wonPicture, r, Color{}, true, wonPicture);
      continue;
    }
    const float radius = std::min(r.width, r.height) / 2;
    shapes_.Circle(r.CentreX(), r.CentreY(), radius, Color{12, 12, 20, 230});
    shapes_.Circle(r.CentreX(), r.CentreY(), radius * 0.72f, won ? kGold : Color{60, 60, 74, 255});
    Flush();
  }
}

void WindowPainter::DrawAd(const ScreenView& view, const Pointer& pointer) {
  const float w = view.ScreenWidth(), h = view.ScreenHeight();
  const float s = std::min(w / 1280, h / 720);
  shapes_.Rect(0, 0, w, h, Color{6, 6, 10, 255});
  const ScreenRect card{w * 0.14f, h * 0.1f, w * 0.72f, h * 0.8f};
  shapes_.RoundedRect(card.x, card.y, card.width, card.height, 24 * s, Color{244, 244, 248, 255});
  Flush();
  const AdOverlay& ad = view.Ad();
  const TextLook title{34 * s, Color{24, 24, 32, 255}, TextAlignment::Center, true};
  const TextLook small{22 * s, Color{90, 92, 104, 255}, TextAlignment::Center, false};
  DrawLabel("Advertisement", {card.x, card.y + 20 * s, card.width, 50 * s}, title, false);
  // The network, format and placement, as the terminal names them.
  char line[128];
  const std::string_view network = AdNetworkName(ad.network), format = AdFormatName(ad.format);
  const bool placed = !ad.placement.empty();
  std::snprintf(line, sizeof line, "%.*s %.*s%s%s%s", static_cast<int>(network.size()),
                network.data(), static_cast<int>(format.size()), format.data(), placed ? " (" : "",
                ad.placement.c_str(), placed ? ")" : "");
  DrawLabel(line, {card.x, card.y + 68 * s, card.width, 32 * s}, small, false);
  DrawPicture(
      "promo1",
      {card.x + card.width * 0.15f, card.y + 110 * s, card.width * 0.7f, card.height - 250 * s},
      Color{}, true, "promo1");
  const auto actions = AdOverlay::Actions();
  const std::size_t count = std::min(actions.size(), adButtons_.size());
  const float gap = 24 * s, bw = std::min(260 * s, (card.width - gap * (count + 1)) / count);
  const float total = bw * count + gap * (count - 1);
  for (std::size_t i = 0; i < count; ++i) {
    const ScreenRect b{card.x + (card.width - total) / 2 + i * (bw + gap),
                       card.y + card.height - 100 * s, bw, 68 * s};
    adButtons_[i] = b;
    const bool hovered = pointer.adHovered == static_cast<int>(i);
    const bool pressed = pointer.adPressed == static_cast<int>(i);
    const Color body = i == 0 ? (pressed   ? Color{30, 120, 60, 255}
                                 : hovered ? Color{70, 200, 110, 255}
                                           : kOn)
                              : (pressed   ? kButtonPressed
                                 : hovered ? kButtonHovered
                                           : kButtonBottom);
    shapes_.RoundedRect(b.x, b.y, b.width, b.height, 16 * s, body);
    Flush();
    char label[64];
    std::snprintf(label, sizeof label, "%s", actions[i].label);
    label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
    DrawLabel(label, b, TextLook{26 * s, Color{}, TextAlignment::Center, true}, false);
  }
  adButtonCount_ = count;
}

}  // namespace ringside
