#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/geometry.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Text;
struct TextLayout;

// Labels rendered into textures with SDL_ttf, kept while they are drawn. A texture is made
// again only when what it shows changes: text, size, style, wrap width, colour, alignment or
// the output scale. Textures not drawn for a while are dropped, and so is the one a label drew
// before it changed, unless another label still draws it: text typed out a letter at a time
// would otherwise keep a texture of every prefix for the while.
class TextTextureCache {
 public:
  explicit TextTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextTextureCache();
  TextTextureCache(const TextTextureCache&) = delete;
  TextTextureCache& operator=(const TextTextureCache&) = delete;

  struct Drawn {
    SDL_Texture* texture = nullptr;  // null when nothing can be drawn (no font)
    int width = 0;                   // of the texture, output pixels
    int height = 0;
    // Of the widest line as the output-sized font sets it (glyph overhangs excluded): what the
    // label's alignment places.
    int contentWidth = 0;
  };
  // The label's current layout at `scale` output pixels per logical pixel.
  Drawn Get(const Text& label, const TextLayout& layout, float scale);
  // Ends a frame: forgets textures unused for a while.
  void EndFrame();

  std::size_t Count() const { return entries_.size(); }
  std::uint64_t RenderCount() const { return renders_; }

 private:
  struct Entry {
    Drawn drawn;
    std::uint64_t lastUsed = 0;
    const Text* drawnBy = nullptr;  // the label that drew it last; only compared, never followed
  };
  Drawn Render(const Text& label, const TextLayout& layout, float scale);
  // Drops the texture `label` drew before, now that it draws the one under `key_`.
  void ForgetPrevious(const Text& label);

  SDL_Renderer* renderer_;
  std::unordered_map<std::string, Entry> entries_;
  std::unordered_map<const Text*, std::string> lastKeys_;  // each label's last texture
  std::string key_;
  std::uint64_t frame_ = 0;
  std::uint64_t renders_ = 0;
};

}  // namespace engine
