/*
 * Turns picture files, text, drawn shapes and per-frame canvases into SDL textures and keeps them
 * for reuse. A lookup builds the texture on a miss, stamps its entry with the current frame number
 * and returns a reference into the map. EndFrame advances that number and, at intervals, destroys
 * entries whose stamp has grown too old. A failed build is stored too, with a null texture, so a
 * missing picture is not looked for on disk again in every frame. The fonts, the canvas and the
 * text buffers are shared between calls, so calls must not overlap.
 */
#include "window/TextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <stdexcept>

namespace ringside {

namespace {
// Frames a texture may go undrawn before it is dropped (ten seconds at 60 a second).
constexpr std::uint64_t kKeepFrames = 600;

// The 24 is a starting size; FontFor sets the real one before each use. Throwing here means the
// cache does not have to check for a null font later.
TTF_Font* OpenFont(const std::string& path) {
  TTF_Font* font = TTF_OpenFont(path.c_str(), 24);
  if (!font)
    throw std::runtime_error("cannot open the font " + path + " (" + TTF_GetError() +
                             "; Debian's fonts-dejavu-core has it, or set window.font)");
  return font;
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::string picturesDir, const std::string& font,
                           const std::string& boldFont)
    : renderer_(renderer), picturesDir_(std::move(picturesDir)) {
  regular_ = OpenFont(font);
  // When a constructor throws, the destructor does not run, so a failure of the second font has to
  // close the first one here.
  try {
    bold_ = OpenFont(boldFont);
  } catch (...) {
    TTF_CloseFont(regular_);
    throw;
  }
  pictures_.reserve(64);
  labels_.reserve(256);
  scratch_.reserve(256);
}

// The cache owns its textures and fonts. The renderer must still exist at this point, because SDL
// textures belong to the renderer that made them.
TextureCache::~TextureCache() {
  for (auto& [name, entry] : pictures_) SDL_DestroyTexture(entry.texture.texture);
  for (auto& [key, entry] : labels_) SDL_DestroyTexture(entry.texture.texture);
  for (auto& [key, entry] : shapes_) SDL_DestroyTexture(entry.texture.texture);
  for (Texture& stream : streams_) SDL_DestroyTexture(stream.texture);
  TTF_CloseFont(regular_);
  TTF_CloseFont(bold_);
}

// The colour is left out of the hash, so labels differing in colour alone share a bucket and
// LabelEqual tells them apart. A stored key is hashed through its view, which gives it the same
// hash as the view used to look it up.
std::size_t TextureCache::LabelHash::operator()(const LabelKeyView& key) const {
  std::size_t hash = std::hash<std::string_view>{}(key.text);
  for (int part : {key.size, key.wrap, key.flags})
    hash ^= std::hash<int>{}(part) + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
  return hash;
}

std::size_t TextureCache::ShapeHash::operator()(const ShapeKey& key) const {
  std::size_t hash = key.kind;
  auto mix = [&hash](std::uint64_t part) {
    hash ^= std::hash<std::uint64_t>{}(part) + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
  };
  // Width goes in the upper half and height in the lower, so 2 by 3 and 3 by 2 mix different
  // numbers. The unsigned cast keeps a negative height from spreading its sign over the width.
  mix(static_cast<std::uint64_t>(key.width) << 32 | static_cast<std::uint32_t>(key.height));
  for (std::uint32_t part : key.params) mix(part);
  return hash;
}

// Uploads whatever canvas_ holds, so Shape has to reset and draw the canvas first.
TextureCache::Texture TextureCache::MakeShape() {
  if (canvas_.width() <= 0 || canvas_.height() <= 0) return {};
  Texture texture{SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                    canvas_.width(), canvas_.height()),
                  canvas_.width(), canvas_.height()};
  if (!texture.texture) return {};
  // The last argument is the row length in bytes: four per pixel, with no padding between the
  // canvas's rows.
  SDL_UpdateTexture(texture.texture, nullptr, canvas_.pixels(), canvas_.width() * 4);
  // A shape with no see-through pixel is copied, not blended.
  const std::uint32_t* pixels = canvas_.pixels();
  const std::size_t count = static_cast<std::size_t>(texture.width) * texture.height;
  texture.opaque =
      std::all_of(pixels, pixels + count, [](std::uint32_t p) { return p >> 24 == 255; });
  SDL_SetTextureBlendMode(texture.texture,
                          texture.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  return texture;
}

// Any slot number maps to one of two textures by its lowest bit, so slot 2 shares with slot 0. The
// returned size is the texture's and may exceed the canvas's; the area outside the canvas can
// still hold older pixels.
const TextureCache::Texture& TextureCache::Stream(int slot, const SpanCanvas& canvas) {
  Texture& stream = streams_[slot & 1];
  // The texture grows to the largest canvas shown in it; a smaller one uses its corner.
  if (!stream.texture || stream.width < canvas.width() || stream.height < canvas.height()) {
    SDL_DestroyTexture(stream.texture);
    // SDL refuses a texture with a zero side, hence the minimum of 1. The recorded size stays the
    // canvas's own.
    stream = {SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                std::max(canvas.width(), 1), std::max(canvas.height(), 1)),
              canvas.width(), canvas.height()};
    // The blend mode belongs to the texture, so a replacement needs it set again.
    if (stream.texture) SDL_SetTextureBlendMode(stream.texture, SDL_BLENDMODE_BLEND);
  }
  if (stream.texture && canvas.width() > 0 && canvas.height() > 0) {
    const SDL_Rect area{0, 0, canvas.width(), canvas.height()};
    SDL_UpdateTexture(stream.texture, &area, canvas.pixels(), canvas.width() * 4);
  }
  return stream;
}

// A hit compares the view directly; a string is allocated on a miss. The returned reference
// survives later insertions, since unordered_map does not move its elements, but it ends when
// EndFrame drops the entry.
const TextureCache::Texture& TextureCache::Picture(std::string_view name) {
  auto found = pictures_.find(name);
  if (found == pictures_.end())
    found = pictures_.emplace(std::string(name), Entry{LoadPicture(name), 0}).first;
  found->second.lastUsed = frame_;
  return found->second.texture;
}

TextureCache::Texture TextureCache::LoadPicture(std::string_view name) {
  // A downloaded picture is known by its address: its file is the last path segment.
  std::string_view file = name;
  // An address ending in /a/lock.png?v=2 is cut first to lock.png?v=2 and then to lock.png.
  if (file.find("://") != std::string_view::npos) {
    file = file.substr(file.rfind('/') + 1);
    file = file.substr(0, file.find_first_of("?#"));
  }
  // Names never reach outside the picture folder.
  if (file.empty() || file.find('/') != std::string_view::npos ||
      file.find('\\') != std::string_view::npos || file.starts_with('.'))
    return {};
  // "lock" and "lock.png" lead to the same file, though each has its own entry in the map.
  std::string path = picturesDir_ + "/" + std::string(file);
  if (!path.ends_with(".png")) path += ".png";
  SDL_Surface* surface = IMG_Load(path.c_str());
  if (!surface) return {};
  // Pictures without transparency are copied, not blended: a full-screen stage costs a copy.
  const bool opaque = !SDL_ISPIXELFORMAT_ALPHA(surface->format->format) &&
                      !surface->format->palette && !SDL_HasColorKey(surface);
  // The texture gets its own copy of the pixels, so the surface can be freed straight after.
  Texture texture{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h, opaque};
  SDL_FreeSurface(surface);
  return texture;
}

// Both fonts are shared, so a size set here lasts until the next call: ask for the font right
// before measuring or rendering. Sizes are held to 4 to 400, so 2 renders as 4.
TTF_Font* TextureCache::FontFor(int pixelSize, bool bold) {
  TTF_Font* font = bold ? bold_ : regular_;
  TTF_SetFontSize(font, std::clamp(pixelSize, 4, 400));
  return font;
}

const TextureCache::Texture& TextureCache::Label(std::string_view text, int pixelSize, bool bold,
                                                 int wrapWidth, TextAlignment alignment,
                                                 Color color, int shadow) {
  // Bit 0 is the weight, the alignment starts at bit 1 and the shadow at bit 8. Bold with an
  // alignment value of 2 and a shadow of 3 gives 1 + 4 + 768 = 773.
  const int flags =
      (bold ? 1 : 0) | static_cast<int>(alignment) << 1 | std::clamp(shadow, 0, 255) << 8;
  const std::uint32_t packed = static_cast<std::uint32_t>(color.r) << 24 |
                               static_cast<std::uint32_t>(color.g) << 16 |
                               static_cast<std::uint32_t>(color.b) << 8 | color.a;
  // The key borrows the caller's text, so finding a kept label allocates nothing; a miss copies
  // the text into a LabelKey.
  const LabelKeyView key{text, pixelSize, wrapWidth, flags, packed};
  auto found = labels_.find(key);
  if (found == labels_.end())
    found = labels_
                .emplace(
                    LabelKey{std::string(text), pixelSize, wrapWidth, flags, packed},
                    Entry{MakeLabel(text, pixelSize, bold, wrapWidth, alignment, color, shadow), 0})
                .first;
  found->second.lastUsed = frame_;
  return found->second.texture;
}

namespace {

// `src` (straight ARGB) over `dst` at (x, y), its alpha scaled by `alpha` / 255.
void Compose(std::uint32_t* dst, int dstWidth, const SDL_Surface* src, int x, int y, int alpha) {
  for (int row = 0; row < src->h; ++row) {
    // The pitch counts bytes and may be larger than the row's pixels, so the row is found in bytes
    // before the cast.
    const auto* in = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(src->pixels) + row * src->pitch);
    std::uint32_t* out = dst + (row + y) * dstWidth + x;
    for (int col = 0; col < src->w; ++col) {
      const std::uint32_t s = in[col];
      const std::uint32_t sa = (s >> 24) * static_cast<std::uint32_t>(alpha) / 255;
      // Besides saving work, this keeps `oa` at 1 or more, so the division below cannot be by
      // zero.
      if (sa == 0) continue;
      const std::uint32_t d = out[col];
      const std::uint32_t da = d >> 24;
      const std::uint32_t oa = sa + da * (255 - sa) / 255;
      // Colours are weighted by alpha, then divided by the resulting alpha to stay straight. For
      // 200 at alpha 128 over 0 at alpha 153, `oa` is 128 + 76 = 204 and the channel is 25600 /
      // 204 = 125.
      auto channel = [&](int shift) {
        const std::uint32_t sc = s >> shift & 255, dc = d >> shift & 255;
        return (sc * sa + dc * da * (255 - sa) / 255) / oa << shift;
      };
      out[col] = oa << 24 | channel(16) | channel(8) | channel(0);
    }
  }
}

}  // namespace

TextureCache::Texture TextureCache::MakeLabel(std::string_view text, int pixelSize, bool bold,
                                              int wrapWidth, TextAlignment alignment, Color color,
                                              int shadow) {
  if (text.empty()) return {};
  TTF_Font* font = FontFor(pixelSize, bold);
  // The alignment stays set on the shared font, so it is set again for each label.
  TTF_SetFontWrappedAlign(font, alignment == TextAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                : alignment == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                    : TTF_WRAPPED_ALIGN_CENTER);
  scratch_.assign(text);
  // A negative width would turn into a huge unsigned one; it counts as 0, which breaks at line
  // breaks alone.
  const Uint32 wrap = static_cast<Uint32>(std::max(wrapWidth, 0));
  // Converting to ARGB8888 gives Compose the one layout it reads. The caller frees the surface
  // returned, which is null on failure.
  auto render = [&](SDL_Color c) {
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, scratch_.c_str(), c, wrap);
    SDL_Surface* argb =
        surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(surface);
    return argb;
  };
  // Rendered fully opaque: Compose applies the colour's alpha, to the face and the shadow alike.
  SDL_Surface* face = render(SDL_Color{color.r, color.g, color.b, 255});
  if (!face) return {};
  SDL_Surface* dark = shadow > 0 ? render(SDL_Color{0, 0, 0, 255}) : nullptr;
  // The shadow adds room at the right and the bottom: a face of 40 by 12 with a shadow of 2 needs
  // 42 by 14.
  const int width = face->w + shadow, height = face->h + shadow;
  composed_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
  // The shadow goes in first so that the face covers it. It has six tenths of the label's alpha:
  // 255 gives 153.
  if (dark) Compose(composed_.data(), width, dark, shadow, shadow, color.a * 6 / 10);
  Compose(composed_.data(), width, face, 0, 0, color.a);
  SDL_FreeSurface(dark);
  SDL_FreeSurface(face);
  Texture texture{SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                    width, height),
                  width, height};
  if (!texture.texture) return {};
  SDL_UpdateTexture(texture.texture, nullptr, composed_.data(), width * 4);
  SDL_SetTextureBlendMode(texture.texture, SDL_BLENDMODE_BLEND);
  return texture;
}

// Measures the text as a single line, without wrapping or shadow. The sizes are zeroed first, so a
// failed measurement leaves 0 by 0.
void TextureCache::Measure(std::string_view text, int pixelSize, bool bold, int& width,
                           int& height) {
  scratch_.assign(text);
  width = height = 0;
  TTF_SizeUTF8(FontFor(pixelSize, bold), scratch_.c_str(), &width, &height);
}

void TextureCache::EndFrame() {
  ++frame_;
  if (frame_ % kKeepFrames != 0) return;
  auto sweep = [this](auto& map) {
    for (auto it = map.begin(); it != map.end();) {
      // Sweeps come every 600 frames. An entry last drawn at frame 1000 is 200 frames old at the
      // sweep of 1200 and stays; at 1800 it is 800 old and goes.
      if (frame_ - it->second.lastUsed > kKeepFrames) {
        SDL_DestroyTexture(it->second.texture.texture);
        it = map.erase(it);
      } else {
        ++it;
      }
    }
  };
  // The stream textures are not swept; they last until they are replaced or the cache is
  // destroyed.
  sweep(pictures_);
  sweep(labels_);
  sweep(shapes_);
}

}  // namespace ringside
