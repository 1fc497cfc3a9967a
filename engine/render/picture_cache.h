#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "engine/render/draw_list_builder.h"

struct SDL_Renderer;
struct SDL_Surface;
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

  // The picture with its colours multiplied by `tint` (0xRRGGBB) once, for small pictures:
  // SDL's software renderer blends such a copy several times faster than it tints on the fly.
  // Null when the picture is not kept in memory (draw with a colour modulation instead).
  SDL_Texture* TintedTexture(const PictureAsset& picture, std::uint32_t tint);

  // The picture (multiplied by `tint`, 0xRRGGBB; 0xFFFFFF for none) scaled once to `width` x
  // `height` pixels with linear filtering, for a software renderer, which would otherwise
  // scale it on every draw (the title's glow: a third of a frame). Small pictures only, within
  // a budget of memory; null otherwise (draw it scaled).
  SDL_Texture* ScaledTexture(const PictureAsset& picture, std::uint32_t tint, int width,
                             int height);

  // The one colour (ARGB) every pixel of a part of a small picture has, if it has one: the
  // middle of a nine-slice box usually does, and is then filled rather than stretched.
  std::optional<std::uint32_t> UniformColor(const PictureAsset& picture, int x, int y, int width,
                                            int height);

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    Vec2 size;
    SDL_Surface* pixels = nullptr;  // kept for small pictures only, for UniformColor
  };
  const Entry& Load(const PictureAsset& picture);

  SDL_Renderer* renderer_;
  std::unordered_map<const PictureAsset*, Entry> entries_;
  std::map<std::tuple<const PictureAsset*, int, int, int, int>, std::optional<std::uint32_t>>
      uniform_;
  std::map<std::pair<const PictureAsset*, std::uint32_t>, SDL_Texture*> tinted_;
  std::map<std::tuple<const PictureAsset*, std::uint32_t, int, int>, SDL_Texture*> scaled_;
  std::size_t scaledBytes_ = 0;
};

}  // namespace engine
