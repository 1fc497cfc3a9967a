#pragma once

#include <SDL.h>

#include <cstring>
#include <vector>

namespace engine::testing {

// A frame's pixels, row after row, without the surface's padding: two frames compare equal
// exactly when they show the same picture.
inline std::vector<Uint32> FramePixels(SDL_Surface* surface) {
  std::vector<Uint32> pixels(static_cast<std::size_t>(surface->w * surface->h));
  for (int y = 0; y < surface->h; ++y)
    std::memcpy(pixels.data() + static_cast<std::size_t>(y * surface->w),
                static_cast<const Uint8*>(surface->pixels) + y * surface->pitch,
                static_cast<std::size_t>(surface->w) * sizeof(Uint32));
  return pixels;
}

}  // namespace engine::testing
