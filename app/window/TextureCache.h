#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/widgets/Text.h"
#include "window/SpanCanvas.h"

namespace ringside {

// The textures a window draws with, made once and kept while they are drawn: pictures
// from the content's picture folder by name, labels rendered in white (coloured when
// drawn) by text, size, weight, wrap width and alignment, and shapes (a button's face, a
// panel) by what they look like. Looking up a kept texture allocates nothing; one not
// drawn for a while is dropped.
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
  // A label in its colour, over a dark shadow `shadow` pixels down and right (0: none);
  // lines wrap at `wrapWidth` pixels (0: only at line breaks). Drawn as it is: no colour
  // is applied when it is shown, which the software renderer does slowly.
  const Texture& Label(std::string_view text, int pixelSize, bool bold, int wrapWidth,
                       TextAlignment alignment, Color color, int shadow);
  // What a shape looks like: its kind, its size in pixels and up to six numbers (colours,
  // states) that change it.
  struct ShapeKey {
    std::uint32_t kind = 0;
    int width = 0;
    int height = 0;
    std::uint32_t params[6] = {};
    friend bool operator==(const ShapeKey&, const ShapeKey&) = default;
  };
  // The shape's texture, drawn by `draw(SpanCanvas&)` on a canvas of its size the first
  // time it is asked for.
  template <class Draw>
  const Texture& Shape(const ShapeKey& key, Draw&& draw) {
    auto found = shapes_.find(key);
    if (found == shapes_.end()) {
      canvas_.Reset(key.width, key.height);
      draw(canvas_);
      found = shapes_.emplace(key, Entry{MakeShape(), 0}).first;
    }
    found->second.lastUsed = frame_;
    return found->second.texture;
  }
  // A canvas shown every frame (a fighter): its pixels into a texture of its own, kept for
  // the next frame's.
  const Texture& Stream(int slot, const SpanCanvas& canvas);

  // The width and height a label would have, without making it.
  void Measure(std::string_view text, int pixelSize, bool bold, int& width, int& height);

  // Counts frames; textures not drawn for a few seconds of frames are dropped.
  void EndFrame();
  std::size_t PictureCount() const { return pictures_.size(); }
  std::size_t LabelCount() const { return labels_.size(); }
  std::size_t ShapeCount() const { return shapes_.size(); }

 private:
  struct Entry {
    Texture texture;
    std::uint64_t lastUsed = 0;
  };
  struct LabelKeyView {
    std::string_view text;
    int size;
    int wrap;
    int flags;  // weight, alignment and shadow
    std::uint32_t color;
  };
  struct LabelKey {
    std::string text;
    int size;
    int wrap;
    int flags;
    std::uint32_t color;
    operator LabelKeyView() const { return {text, size, wrap, flags, color}; }
  };
  struct LabelHash {
    using is_transparent = void;
    std::size_t operator()(const LabelKeyView& key) const;
    std::size_t operator()(const LabelKey& key) const { return (*this)(LabelKeyView(key)); }
  };
  struct LabelEqual {
    using is_transparent = void;
    bool operator()(const LabelKeyView& a, const LabelKeyView& b) const {
      return a.size == b.size && a.wrap == b.wrap && a.flags == b.flags && a.color == b.color &&
             a.text == b.text;
    }
  };
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };

  struct ShapeHash {
    std::size_t operator()(const ShapeKey& key) const;
  };

  Texture LoadPicture(std::string_view name);
  Texture MakeShape();
  Texture MakeLabel(std::string_view text, int pixelSize, bool bold, int wrapWidth,
                    TextAlignment alignment, Color color, int shadow);
  TTF_Font* FontFor(int pixelSize, bool bold);

  SDL_Renderer* renderer_;
  std::string picturesDir_;
  TTF_Font* regular_ = nullptr;
  TTF_Font* bold_ = nullptr;
  std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> pictures_;
  std::unordered_map<LabelKey, Entry, LabelHash, LabelEqual> labels_;
  std::unordered_map<ShapeKey, Entry, ShapeHash> shapes_;
  SpanCanvas canvas_;
  Texture streams_[2];
  std::string scratch_;                  // a label's text with its terminating zero, for SDL_ttf
  std::vector<std::uint32_t> composed_;  // a label and its shadow
  std::uint64_t frame_ = 0;
};

}  // namespace ringside
