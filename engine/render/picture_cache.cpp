/*
 * Turns picture assets into SDL textures and keeps them, as full, fitted, reduced, tinted or
 * scaled copies. Requests not already answered from a map go through Load, which decodes a picture
 * and files it as small (pixels kept in memory) or large (pixels held until the first texture is
 * made from them). Tinted, scaled and uniform-colour answers need the kept pixels, so they serve
 * small pictures; fitted and reduced textures serve large ones. NewFrame has to be called once a
 * frame, since the frame count decides which large textures may be dropped.
 */
#include "engine/render/picture_cache.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/outside_text.h"
#include "engine/render/picture_decoding.h"
#include "engine/render/picture_halving.h"

namespace engine {

namespace {
// Nine-slice sources are small; photographs are not worth keeping a second copy of.
constexpr int kKeptPixels = 256 * 256;
// A scaled copy is at most the size of a large glow; all of them together stay small.
constexpr int kMaxScaledPixels = 512 * 512;
// A copy of the largest allowed size, 512 x 512 at 4 bytes a pixel, takes 1 MiB, so sixteen of
// them fill the budget.
constexpr std::size_t kScaledBudgetBytes = std::size_t{16} << 20;
// Large pictures whose full textures are kept: more than one screen draws at their size at
// once (the wallpaper, the viewer's picture and its neighbours), fewer than a gallery holds,
// whose grid draws them reduced.
constexpr std::size_t kLargeTexturesKept = 6;

std::size_t BytesOf(SDL_Texture* texture) {
  int width = 0;
  int height = 0;
  if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0) return 0;
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

// The picture decoded in the frame's own format, and why not; SDL's software renderer blends
// such pictures on its fast path and converts others pixel by pixel on every draw.
struct ArgbPicture {
  SDL_Surface* surface = nullptr;
  std::string error;
  std::vector<std::string> warnings;
};

ArgbPicture DecodeArgb(const PictureAsset& picture) {
  // Read and checked before decoding: a picture past the limits, or cut short, is refused
  // before the decoder allocates what its header claims.
  DecodedPicture decoded = DecodePicture(picture);
  ArgbPicture result{decoded.surface, std::move(decoded.error), std::move(decoded.warnings)};
  // The first surface is freed whether or not the conversion works; on failure the result holds a
  // null surface and a reason.
  if (result.surface && result.surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(result.surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(result.surface);
    result.surface = converted;
    if (!converted) result.error = std::string("it cannot be converted: ") + SDL_GetError();
  }
  return result;
}

// The surface stays the caller's to free: the texture has its own copy of the pixels.
SDL_Texture* BlendedTexture(SDL_Renderer* renderer, SDL_Surface* surface, SDL_ScaleMode scale) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, scale);
  }
  return texture;
}

// `source` in ARGB8888 with its colour channels multiplied by `tint` (0xRRGGBB): a new surface.
SDL_Surface* TintedCopy(SDL_Surface* source, std::uint32_t tint) {
  SDL_Surface* copy = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!copy || (tint & 0xFFFFFFu) == 0xFFFFFFu) return copy;
  const Uint32 r = (tint >> 16) & 0xFF;
  const Uint32 g = (tint >> 8) & 0xFF;
  const Uint32 b = tint & 0xFF;
  SDL_LockSurface(copy);
  for (int y = 0; y < copy->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy->pixels) + y * copy->pitch);
    for (int x = 0; x < copy->w; ++x) {
      const Uint32 p = row[x];
      // Alpha is left alone and each product is cut down, not rounded: 200 with a tint channel of
      // 128 gives 25600 / 255 = 100.
      row[x] = (p & 0xFF000000u) | ((((p >> 16) & 0xFF) * r / 255) << 16) |
               ((((p >> 8) & 0xFF) * g / 255) << 8) | ((p & 0xFF) * b / 255);
    }
  }
  SDL_UnlockSurface(copy);
  return copy;
}
}  // namespace

// The renderer must still exist here, as the textures are its own. The maps also hold nulls,
// recorded for copies that could not be made.
PictureCache::~PictureCache() {
  for (auto& [key, texture] : tinted_)
    if (texture) SDL_DestroyTexture(texture);
  for (auto& [key, texture] : scaled_)
    if (texture) SDL_DestroyTexture(texture);
  for (auto& [key, texture] : reduced_)
    if (texture) SDL_DestroyTexture(texture);
  for (auto& [picture, entry] : entries_) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    if (entry.fitted) SDL_DestroyTexture(entry.fitted);
    if (entry.pixels) SDL_FreeSurface(entry.pixels);
    if (entry.decoded) SDL_FreeSurface(entry.decoded);
  }
}

PictureCache::Entry& PictureCache::Load(const PictureAsset& picture) {
  // Entries are keyed by the asset's address, so an asset must stay where it is while the cache
  // lives. Failures are entries too, which is why a broken picture is not decoded again on every
  // request.
  const auto it = entries_.find(&picture);
  if (it != entries_.end()) return it->second;
  Entry entry;
  ArgbPicture decoded = DecodeArgb(picture);
  for (const std::string& warning : decoded.warnings)
    Log::Warning("Picture " + EscapeForLog(picture.key) + " (" +
                 EscapeForLog(picture.file.string()) +
                 "): the decoder warns: " + EscapeForLog(warning));
  SDL_Surface* surface = decoded.surface;
  if (!surface) {
    Log::Error("Picture " + EscapeForLog(picture.key) + " (" + EscapeForLog(picture.file.string()) +
               ") cannot be shown: " + decoded.error);
  } else if (surface->w * surface->h > kKeptPixels) {
    // Made a texture when it is drawn at its size, or halved when it is drawn small.
    entry.ok = true;
    entry.size = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
    entry.decoded = surface;
  } else {
    // Up to 65,536 pixels, such as 256 x 256, a picture is small. The entry owns the surface even
    // when the texture fails, so the destructor frees it.
    entry.size = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
    entry.texture = BlendedTexture(renderer_, surface, SDL_ScaleModeLinear);
    entry.pixels = surface;
    entry.ok = entry.texture != nullptr;
    if (!entry.texture)
      Log::Error("Picture " + EscapeForLog(picture.key) +
                 " cannot be made a texture: " + SDL_GetError());
  }
  // References into an unordered_map survive later insertions, so callers may hold the entry while
  // other pictures load.
  return entries_.emplace(&picture, entry).first->second;
}

void PictureCache::MakeFullTexture(const PictureAsset& picture, Entry& entry) {
  // Taking the pointer out of the entry leaves one owner, so the surface freed below is not freed
  // again by the destructor.
  SDL_Surface* surface = std::exchange(entry.decoded, nullptr);
  if (!surface) surface = DecodeArgb(picture).surface;  // what it says was logged the first time
  if (!surface) return;
  entry.texture = BlendedTexture(renderer_, surface, SDL_ScaleModeLinear);
  SDL_FreeSurface(surface);
  if (!entry.texture) {
    Log::Error("Picture " + EscapeForLog(picture.key) +
               " cannot be made a texture: " + SDL_GetError());
    return;
  }
  DropLargeTexturesNotDrawnLately(entry);
}

void PictureCache::DropLargeTexturesNotDrawnLately(const Entry& made) {
  // One drawn in this frame or the last is still on the screen.
  std::vector<Entry*> large;
  for (auto& [key, other] : entries_)
    if ((other.texture || other.fitted) && !other.pixels && &other != &made)
      large.push_back(&other);
  if (large.size() < kLargeTexturesKept) return;
  std::sort(large.begin(), large.end(),
            [](const Entry* a, const Entry* b) { return a->lastDrawn < b->lastDrawn; });
  // The new texture is not in the list but counts: with seven others, indexes 0 and 1 may go,
  // leaving five and the new one, six in all.
  for (std::size_t i = 0; i + kLargeTexturesKept <= large.size(); ++i) {
    // At frame 10, textures last drawn in 9 or 10 stay and one from 8 may go. The order is oldest
    // first, so the rest are at least as recent and the loop can stop.
    if (large[i]->lastDrawn + 1 >= frame_) break;
    if (large[i]->texture) SDL_DestroyTexture(large[i]->texture);
    if (large[i]->fitted) SDL_DestroyTexture(large[i]->fitted);
    // The fitted dimensions stay in the entry, so a later draw at the same size makes the copy
    // again instead of counting as a second size.
    large[i]->texture = nullptr;
    large[i]->fitted = nullptr;
  }
}

SDL_Texture* PictureCache::FittedTexture(const PictureAsset& picture, int width, int height) {
  Entry& entry = Load(picture);
  if (!entry.ok || entry.pixels || entry.sizeVaries || width <= 0 || height <= 0) return nullptr;
  // fittedWidth stays set after the copy is dropped, so a change of size is still noticed; once
  // set, sizeVaries is never cleared.
  if (entry.fittedWidth != 0 && (entry.fittedWidth != width || entry.fittedHeight != height)) {
    // A second size: from now on the full texture, which every size can be drawn from.
    if (entry.fitted) SDL_DestroyTexture(entry.fitted);
    entry.fitted = nullptr;
    entry.sizeVaries = true;
    return nullptr;
  }
  // A 1920 x 1080 picture drawn at 1280 x 720 goes on; at its own size, or larger in either
  // direction, it is refused.
  if (entry.texture || width > static_cast<int>(entry.size.x) ||
      height > static_cast<int>(entry.size.y) ||
      (width == static_cast<int>(entry.size.x) && height == static_cast<int>(entry.size.y)))
    return nullptr;
  entry.lastDrawn = frame_;
  if (entry.fitted) return entry.fitted;
  SDL_Surface* surface = std::exchange(entry.decoded, nullptr);
  if (!surface) surface = DecodeArgb(picture).surface;  // what it says was logged the first time
  if (!surface) return nullptr;
  SDL_Surface* target =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  // SDL_SoftStretchLinear needs both surfaces in the same 32-bit format, which DecodeArgb and the
  // target's format ensure, and returns 0 on success.
  if (target && SDL_SoftStretchLinear(surface, nullptr, target, nullptr) == 0)
    entry.fitted = BlendedTexture(renderer_, target, SDL_ScaleModeLinear);
  if (target) SDL_FreeSurface(target);
  SDL_FreeSurface(surface);
  entry.fittedWidth = width;
  entry.fittedHeight = height;
  if (entry.fitted) DropLargeTexturesNotDrawnLately(entry);
  return entry.fitted;
}

SDL_Texture* PictureCache::Texture(const PictureAsset& picture) {
  Entry& entry = Load(picture);
  if (!entry.ok) return nullptr;
  entry.lastDrawn = frame_;
  // Only large pictures arrive here without a texture: Load gives a small one its texture or
  // leaves ok false.
  if (!entry.texture) MakeFullTexture(picture, entry);
  if (entry.texture && entry.fitted) {
    // Drawn at another size too: the full texture serves them all.
    SDL_DestroyTexture(std::exchange(entry.fitted, nullptr));
    entry.sizeVaries = true;
  }
  return entry.texture;
}

SDL_Texture* PictureCache::ReducedTexture(const PictureAsset& picture, int width, int height) {
  Entry& entry = Load(picture);
  if (!entry.ok || entry.pixels || width <= 0 || height <= 0) return nullptr;
  int halvings = 0;
  int w = static_cast<int>(entry.size.x);
  int h = static_cast<int>(entry.size.y);
  // For 4000 x 3000 asked at 500 x 300 the sizes run 2000 x 1500, 1000 x 750, 500 x 375 and stop
  // there, as 250 is under 500: three halvings. The positive size checked above ensures that the
  // loop ends.
  while (w / 2 >= width && h / 2 >= height) {
    w /= 2;
    h /= 2;
    ++halvings;
  }
  if (halvings == 0) return nullptr;
  // Keyed by the number of halvings, not the size asked for, so nearby sizes share a texture.
  const auto key = std::make_pair(&picture, halvings);
  if (const auto it = reduced_.find(key); it != reduced_.end()) return it->second;
  // Not drawn at its own size yet: its decoded pixels are needed no longer than this.
  SDL_Surface* surface = std::exchange(entry.decoded, nullptr);
  if (!surface) surface = DecodeArgb(picture).surface;
  for (int i = 0; i < halvings && surface; ++i) {
    SDL_Surface* half = HalvedCopy(surface);
    SDL_FreeSurface(surface);
    surface = half;
  }
  SDL_Texture* texture =
      surface ? BlendedTexture(renderer_, surface, SDL_ScaleModeLinear) : nullptr;
  if (surface) SDL_FreeSurface(surface);
  // A null is kept as well, so a failure is not tried again. These textures stay until the cache
  // is destroyed, whatever frame they were last drawn in.
  reduced_.emplace(key, texture);
  return texture;
}

// Surfaces held in memory, whether waiting for a first draw or kept for small pictures, are not
// counted.
std::size_t PictureCache::TextureBytes() const {
  std::size_t bytes = 0;
  for (const auto& [picture, entry] : entries_)
    bytes += BytesOf(entry.texture) + BytesOf(entry.fitted);
  for (const auto& [key, texture] : reduced_) bytes += BytesOf(texture);
  for (const auto& [key, texture] : tinted_) bytes += BytesOf(texture);
  for (const auto& [key, texture] : scaled_) bytes += BytesOf(texture);
  return bytes;
}

SDL_Texture* PictureCache::TintedTexture(const PictureAsset& picture, std::uint32_t tint) {
  const auto key = std::make_pair(&picture, tint & 0xFFFFFFu);
  if (const auto it = tinted_.find(key); it != tinted_.end()) return it->second;
  SDL_Texture* texture = nullptr;
  const Entry& entry = Load(picture);
  if (entry.pixels) {
    SDL_Surface* copy = TintedCopy(entry.pixels, tint);
    if (copy) {
      texture = SDL_CreateTextureFromSurface(renderer_, copy);
      SDL_FreeSurface(copy);
      if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
      }
    }
  }
  tinted_.emplace(key, texture);
  return texture;
}

SDL_Texture* PictureCache::ScaledTexture(const PictureAsset& picture, std::uint32_t tint, int width,
                                         int height) {
  const auto key = std::make_tuple(&picture, tint & 0xFFFFFFu, width, height);
  if (const auto it = scaled_.find(key); it != scaled_.end()) return it->second;
  const auto bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  const Entry& entry = Load(picture);
  // The size tests come before the budget test because bytes is meaningless for a negative size.
  // scaledBytes_ only grows, so once the budget is used up new sizes are refused; such refusals
  // are not recorded in the map.
  if (!entry.pixels || width <= 0 || height <= 0 || width * height > kMaxScaledPixels ||
      scaledBytes_ + bytes > kScaledBudgetBytes)
    return nullptr;
  SDL_Texture* texture = nullptr;
  if (SDL_Surface* source = TintedCopy(entry.pixels, tint)) {
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (target && SDL_SoftStretchLinear(source, nullptr, target, nullptr) == 0) {
      texture = SDL_CreateTextureFromSurface(renderer_, target);
      if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        scaledBytes_ += bytes;
      }
    }
    if (target) SDL_FreeSurface(target);
    SDL_FreeSurface(source);
  }
  scaled_.emplace(key, texture);
  return texture;
}

std::optional<std::uint32_t> PictureCache::UniformColor(const PictureAsset& picture, int x, int y,
                                                        int width, int height) {
  const auto key = std::make_tuple(&picture, x, y, width, height);
  if (const auto it = uniform_.find(key); it != uniform_.end()) return it->second;
  std::optional<std::uint32_t> found;
  const Entry& entry = Load(picture);
  SDL_Surface* surface = entry.pixels;
  // A part reaching outside the picture, or an empty one, has no colour; nor has a large picture,
  // whose pixels are not kept.
  if (surface && width > 0 && height > 0 && x >= 0 && y >= 0 && x + width <= surface->w &&
      y + height <= surface->h) {
    SDL_LockSurface(surface);
    const auto pixel = [surface](int px, int py) {
      const auto* row = static_cast<const Uint8*>(surface->pixels) + py * surface->pitch;
      return reinterpret_cast<const Uint32*>(row)[px];
    };
    // The whole 32-bit value is compared, so pixels that differ in alpha alone are not uniform.
    const Uint32 first = pixel(x, y);
    bool uniform = true;
    for (int py = y; py < y + height && uniform; ++py)
      for (int px = x; px < x + width && uniform; ++px) uniform = pixel(px, py) == first;
    SDL_UnlockSurface(surface);
    if (uniform) found = first;
  }
  uniform_.emplace(key, found);
  return found;
}

// Asking the size of a large picture decodes it but makes no texture; the pixels wait in the entry
// for the first draw.
std::optional<Vec2> PictureCache::SizeOf(const PictureAsset& picture) {
  const Entry& entry = Load(picture);
  if (!entry.ok) return std::nullopt;
  return entry.size;
}

}  // namespace engine
