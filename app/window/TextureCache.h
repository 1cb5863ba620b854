#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/widgets/Text.h"

namespace ringside {

// The textures a window draws with, made once and kept while they are drawn: pictures
// from the content's picture folder by name, and labels rendered in white (coloured when
// drawn) by text, size, weight, wrap width and alignment. Looking up a kept texture
// allocates nothing; one not drawn for a while is dropped.
class TextureCache {
 public:
  struct Texture {
    SDL_Texture* texture = nullptr;  // null: the picture has no file (or a label no glyphs)
    int width = 0;
    int height = 0;
    bool opaque = false;  // copied, not blended, unless drawn see-through
  };

  // Throws std::runtime_error when a font cannot be opened.
  TextureCache(SDL_Renderer* renderer, std::string picturesDir, const std::string& font,
               const std::string& boldFont);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // A picture by asset name ("lock" is pictures/lock.png) or by the address it was
  // downloaded from (its last path segment names the file).
  const Texture& Picture(std::string_view name);
  // A label in white; lines wrap at `wrapWidth` pixels (0: only at line breaks).
  const Texture& Label(std::string_view text, int pixelSize, bool bold, int wrapWidth,
                       TextAlignment alignment);
  // The width and height a label would have, without making it.
  void Measure(std::string_view text, int pixelSize, bool bold, int& width, int& height);

  // Counts frames; textures not drawn for a few seconds of frames are dropped.
  void EndFrame();
  std::size_t PictureCount() const { return pictures_.size(); }
  std::size_t LabelCount() const { return labels_.size(); }

 private:
  struct Entry {
    Texture texture;
    std::uint64_t lastUsed = 0;
  };
  struct LabelKeyView {
    std::string_view text;
    int size;
    int wrap;
    int flags;  // weight and alignment
  };
  struct LabelKey {
    std::string text;
    int size;
    int wrap;
    int flags;
    operator LabelKeyView() const { return {text, size, wrap, flags}; }
  };
  struct LabelHash {
    using is_transparent = void;
    std::size_t operator()(const LabelKeyView& key) const;
    std::size_t operator()(const LabelKey& key) const { return (*this)(LabelKeyView(key)); }
  };
  struct LabelEqual {
    using is_transparent = void;
    bool operator()(const LabelKeyView& a, const LabelKeyView& b) const {
      return a.size == b.size && a.wrap == b.wrap && a.flags == b.flags && a.text == b.text;
    }
  };
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };

  Texture LoadPicture(std::string_view name);
  Texture MakeLabel(std::string_view text, int pixelSize, bool bold, int wrapWidth,
                    TextAlignment alignment);
  TTF_Font* FontFor(int pixelSize, bool bold);

  SDL_Renderer* renderer_;
  std::string picturesDir_;
  TTF_Font* regular_ = nullptr;
  TTF_Font* bold_ = nullptr;
  std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> pictures_;
  std::unordered_map<LabelKey, Entry, LabelHash, LabelEqual> labels_;
  std::string scratch_;  // a label's text with its terminating zero, for SDL_ttf
  std::uint64_t frame_ = 0;
};

}  // namespace ringside
