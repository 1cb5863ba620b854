#include "window/TextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <stdexcept>

namespace ringside {

namespace {
// Frames a texture may go undrawn before it is dropped (ten seconds at 60 a second).
constexpr std::uint64_t kKeepFrames = 600;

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

TextureCache::~TextureCache() {
  for (auto& [name, entry] : pictures_) SDL_DestroyTexture(entry.texture.texture);
  for (auto& [key, entry] : labels_) SDL_DestroyTexture(entry.texture.texture);
  TTF_CloseFont(regular_);
  TTF_CloseFont(bold_);
}

std::size_t TextureCache::LabelHash::operator()(const LabelKeyView& key) const {
  std::size_t hash = std::hash<std::string_view>{}(key.text);
  for (int part : {key.size, key.wrap, key.flags})
    hash ^= std::hash<int>{}(part) + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
  return hash;
}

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
  if (file.find("://") != std::string_view::npos) {
    file = file.substr(file.rfind('/') + 1);
    file = file.substr(0, file.find_first_of("?#"));
  }
  // Names never reach outside the picture folder.
  if (file.empty() || file.find('/') != std::string_view::npos ||
      file.find('\\') != std::string_view::npos || file.starts_with('.'))
    return {};
  std::string path = picturesDir_ + "/" + std::string(file);
  if (!path.ends_with(".png")) path += ".png";
  SDL_Surface* surface = IMG_Load(path.c_str());
  if (!surface) return {};
  // Pictures without transparency are copied, not blended: a full-screen stage costs a copy.
  const bool opaque = !SDL_ISPIXELFORMAT_ALPHA(surface->format->format) &&
                      !surface->format->palette && !SDL_HasColorKey(surface);
  Texture texture{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h, opaque};
  SDL_FreeSurface(surface);
  return texture;
}

TTF_Font* TextureCache::FontFor(int pixelSize, bool bold) {
  TTF_Font* font = bold ? bold_ : regular_;
  TTF_SetFontSize(font, std::clamp(pixelSize, 4, 400));
  return font;
}

const TextureCache::Texture& TextureCache::Label(std::string_view text, int pixelSize, bool bold,
                                                 int wrapWidth, TextAlignment alignment) {
  const int flags = (bold ? 1 : 0) | static_cast<int>(alignment) << 1;
  const LabelKeyView key{text, pixelSize, wrapWidth, flags};
  auto found = labels_.find(key);
  if (found == labels_.end())
    found = labels_
                .emplace(LabelKey{std::string(text), pixelSize, wrapWidth, flags},
                         Entry{MakeLabel(text, pixelSize, bold, wrapWidth, alignment), 0})
                .first;
  found->second.lastUsed = frame_;
  return found->second.texture;
}

TextureCache::Texture TextureCache::MakeLabel(std::string_view text, int pixelSize, bool bold,
                                              int wrapWidth, TextAlignment alignment) {
  if (text.empty()) return {};
  TTF_Font* font = FontFor(pixelSize, bold);
  TTF_SetFontWrappedAlign(font, alignment == TextAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                : alignment == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                    : TTF_WRAPPED_ALIGN_CENTER);
  scratch_.assign(text);
  SDL_Surface* surface =
      TTF_RenderUTF8_Blended_Wrapped(font, scratch_.c_str(), SDL_Color{255, 255, 255, 255},
                                     static_cast<Uint32>(std::max(wrapWidth, 0)));
  if (!surface) return {};
  Texture texture{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (texture.texture) SDL_SetTextureBlendMode(texture.texture, SDL_BLENDMODE_BLEND);
  return texture;
}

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
      if (frame_ - it->second.lastUsed > kKeepFrames) {
        SDL_DestroyTexture(it->second.texture.texture);
        it = map.erase(it);
      } else {
        ++it;
      }
    }
  };
  sweep(pictures_);
  sweep(labels_);
}

}  // namespace ringside
