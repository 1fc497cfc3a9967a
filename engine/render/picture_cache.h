#pragma once

#include <optional>
#include <unordered_map>

#include "engine/render/draw_list_builder.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Pictures decoded into textures of one renderer, on first use and once each. A picture that
// fails to decode is logged once and then drawn as a plain rectangle.
class PictureCache : public PictureSizes {
 public:
  explicit PictureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~PictureCache() override;
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // Null when the picture cannot be decoded.
  SDL_Texture* Texture(const PictureAsset& picture);
  std::optional<Vec2> SizeOf(const PictureAsset& picture) override;
  std::size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    Vec2 size;
  };
  const Entry& Load(const PictureAsset& picture);

  SDL_Renderer* renderer_;
  std::unordered_map<const PictureAsset*, Entry> entries_;
};

}  // namespace engine
