/*
 * Makes a half-size copy of a 32-bit ARGB surface, each pixel the average of a 2 x 2 block with
 * its colours weighted by alpha.
 */
#include "engine/render/picture_halving.h"

#include <SDL.h>

#include <cstdint>

namespace engine {

SDL_Surface* HalvedCopy(SDL_Surface* source) {
  if (!source || source->w < 2 || source->h < 2) return nullptr;
  // The division drops an odd last column or row: 5 x 5 becomes 2 x 2, and 2 * y + 1 stays inside
  // the source.
  const int width = source->w / 2;
  const int height = source->h / 2;
  SDL_Surface* half =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!half) return nullptr;
  SDL_LockSurface(source);
  SDL_LockSurface(half);
  const auto row = [](SDL_Surface* surface, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(surface->pixels) +
                                                  y * surface->pitch);
  };
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* top = row(source, 2 * y);
    const std::uint32_t* bottom = row(source, 2 * y + 1);
    auto* out =
        reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(half->pixels) + y * half->pitch);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t four[4] = {top[2 * x], top[2 * x + 1], bottom[2 * x], bottom[2 * x + 1]};
      std::uint32_t alpha = 0, red = 0, green = 0, blue = 0;
      for (const std::uint32_t p : four) {
        const std::uint32_t a = p >> 24;
        alpha += a;
        // Without the weight, the colour stored in see-through pixels would bleed into the edges
        // of the picture.
        red += ((p >> 16) & 0xFFu) * a;
        green += ((p >> 8) & 0xFFu) * a;
        blue += (p & 0xFFu) * a;
      }
      if (alpha == 0) {
        out[x] = 0;
        continue;
      }
      // Two opaque pixels with red 255 and two clear ones give alpha 510 and red 130050: (130050 +
      // 255) / 510 = 255, so red stays full while alpha becomes 512 / 4 = 128.
      const std::uint32_t rounding = alpha / 2;  // rounds the averages to the nearest
      out[x] = (((alpha + 2) / 4) << 24) | (((red + rounding) / alpha) << 16) |
               (((green + rounding) / alpha) << 8) | ((blue + rounding) / alpha);
    }
  }
  SDL_UnlockSurface(half);
  SDL_UnlockSurface(source);
  return half;
}

}  // namespace engine
