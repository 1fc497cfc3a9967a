#include "engine/render/picture_cache.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/core/outside_text.h"
#include "engine/render/picture_decoding.h"

namespace engine {

namespace {
// Nine-slice sources are small; photographs are not worth keeping a second copy of.
constexpr int kKeptPixels = 256 * 256;
// A scaled copy is at most the size of a large glow; all of them together stay small.
constexpr int kMaxScaledPixels = 512 * 512;
constexpr std::size_t kScaledBudgetBytes = std::size_t{16} << 20;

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
      row[x] = (p & 0xFF000000u) | ((((p >> 16) & 0xFF) * r / 255) << 16) |
               ((((p >> 8) & 0xFF) * g / 255) << 8) | ((p & 0xFF) * b / 255);
    }
  }
  SDL_UnlockSurface(copy);
  return copy;
}
}  // namespace

PictureCache::~PictureCache() {
  for (auto& [key, texture] : tinted_)
    if (texture) SDL_DestroyTexture(texture);
  for (auto& [key, texture] : scaled_)
    if (texture) SDL_DestroyTexture(texture);
  for (auto& [picture, entry] : entries_) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    if (entry.pixels) SDL_FreeSurface(entry.pixels);
  }
}

const PictureCache::Entry& PictureCache::Load(const PictureAsset& picture) {
  const auto it = entries_.find(&picture);
  if (it != entries_.end()) return it->second;
  Entry entry;
  // Read and checked before decoding: a picture past the limits, or cut short, is refused
  // before the decoder allocates what its header claims.
  const DecodedPicture decoded = DecodePicture(picture);
  SDL_Surface* surface = decoded.surface;
  if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    // The frame's own format: SDL's software renderer blends such pictures on its fast path
    // and converts others pixel by pixel on every draw.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    surface = converted;
  }
  for (const std::string& warning : decoded.warnings)
    Log::Warning("Picture " + EscapeForLog(picture.key) + " (" + EscapeForLog(picture.file.string()) +
                 "): the decoder warns: " + EscapeForLog(warning));
  if (!decoded.surface) {
    Log::Error("Picture " + EscapeForLog(picture.key) + " (" + EscapeForLog(picture.file.string()) +
               ") cannot be shown: " + decoded.error);
  } else if (!surface) {
    Log::Error("Picture " + EscapeForLog(picture.key) + " cannot be converted: " + SDL_GetError());
  } else {
    entry.size = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (surface->w * surface->h <= kKeptPixels) {
      entry.pixels = surface;
    } else {
      SDL_FreeSurface(surface);
    }
    if (!entry.texture) {
      Log::Error("Picture " + EscapeForLog(picture.key) +
                 " cannot be made a texture: " + SDL_GetError());
    } else {
      SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    }
  }
  return entries_.emplace(&picture, entry).first->second;
}

SDL_Texture* PictureCache::Texture(const PictureAsset& picture) {
  return Load(picture).texture;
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
  if (surface && width > 0 && height > 0 && x >= 0 && y >= 0 && x + width <= surface->w &&
      y + height <= surface->h) {
    SDL_LockSurface(surface);
    const auto pixel = [surface](int px, int py) {
      const auto* row = static_cast<const Uint8*>(surface->pixels) + py * surface->pitch;
      return reinterpret_cast<const Uint32*>(row)[px];
    };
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

std::optional<Vec2> PictureCache::SizeOf(const PictureAsset& picture) {
  const Entry& entry = Load(picture);
  if (!entry.texture) return std::nullopt;
  return entry.size;
}

}  // namespace engine
