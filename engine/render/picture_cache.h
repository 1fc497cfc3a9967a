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

  // The picture at its own size; null when it cannot be decoded. A large picture's texture is
  // made when it is first asked for here (not when only its size is). Beyond a few, the large
  // pictures not drawn in this frame or the one before lose theirs (decoded again when drawn
  // again); those drawn in every frame keep theirs, however many.
  SDL_Texture* Texture(const PictureAsset& picture);
  // A new frame begins: what "drawn lately" counts from.
  void NewFrame() { ++frame_; }
  // A large picture halved as often as it can be while it stays at least `width` x `height`
  // pixels, made once: what a picture drawn at half its size or smaller is drawn from, so a
  // gallery of pictures made for full-screen viewing holds textures of the size it draws them
  // at, and they do not flicker. Null when no halving fits, or for a small picture.
  SDL_Texture* ReducedTexture(const PictureAsset& picture, int width, int height);
  // A large picture drawn by a software renderer smaller than its own size (in both
  // directions, more than half of it): a copy at the drawn size, made once with linear
  // filtering, in place of its full texture, so a wallpaper made for a larger screen holds a
  // texture of the window's size and is not scaled again on every draw. Null for a small
  // picture, one not drawn smaller, one whose full texture exists, and one drawn at more than
  // one size (an animated size draws from the full texture, decoded once).
  SDL_Texture* FittedTexture(const PictureAsset& picture, int width, int height);
  // What the textures made so far hold, at 4 bytes a pixel: pictures, their reduced, tinted
  // and scaled copies.
  std::size_t TextureBytes() const;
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
    bool ok = false;  // decoded; false once it failed, which is logged once
    SDL_Texture* texture = nullptr;
    Vec2 size;
    SDL_Surface* pixels = nullptr;   // kept for small pictures only, for UniformColor
    SDL_Surface* decoded = nullptr;  // a large picture decoded and not drawn yet
    std::uint64_t lastDrawn = 0;     // the frame its texture was last asked for in
    SDL_Texture* fitted = nullptr;   // a large picture at the one size it is drawn at
    int fittedWidth = 0;
    int fittedHeight = 0;
    bool sizeVaries = false;  // drawn at more than one size: drawn from the full texture
  };
  Entry& Load(const PictureAsset& picture);
  // A large picture's full texture, decoded again if need be; the large textures drawn
  // longest ago are dropped beyond a few.
  void MakeFullTexture(const PictureAsset& picture, Entry& entry);
  // Beyond a few, the large pictures' full and fitted textures not drawn lately go, those
  // drawn longest ago first; `made`'s stays.
  void DropLargeTexturesNotDrawnLately(const Entry& made);

  SDL_Renderer* renderer_;
  std::unordered_map<const PictureAsset*, Entry> entries_;
  std::map<std::tuple<const PictureAsset*, int, int, int, int>, std::optional<std::uint32_t>>
      uniform_;
  std::map<std::pair<const PictureAsset*, std::uint32_t>, SDL_Texture*> tinted_;
  std::map<std::tuple<const PictureAsset*, std::uint32_t, int, int>, SDL_Texture*> scaled_;
  std::map<std::pair<const PictureAsset*, int>, SDL_Texture*> reduced_;  // by halvings
  std::size_t scaledBytes_ = 0;
  std::uint64_t frame_ = 0;
};

}  // namespace engine
