/*
 * Writes frames as PNG files, either from a surface directly or by first copying a renderer's
 * pixels into a temporary surface and passing that on.
 */
#include "engine/render/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/outside_text.h"

namespace engine {

bool SaveSurfacePng(SDL_Surface* surface, const std::filesystem::path& file) {
  if (!surface) {
    Log::Error("Screenshot " + EscapeForLog(file.string()) + " failed: no frame");
    return false;
  }
  if (IMG_SavePNG(surface, file.c_str()) != 0) {
    Log::Error("Screenshot " + EscapeForLog(file.string()) + " failed: " + IMG_GetError());
    return false;
  }
  return true;
}

// Call it before presenting, while the target still holds the frame.
bool SaveRendererPng(SDL_Renderer* renderer, const std::filesystem::path& file) {
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
    Log::Error("Screenshot " + EscapeForLog(file.string()) + " failed: " + SDL_GetError());
    return false;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    Log::Error("Screenshot " + EscapeForLog(file.string()) + " failed: " + SDL_GetError());
    return false;
  }
  bool saved = false;
  // The surface has the format requested here, and passing its pitch puts each row where the
  // surface expects it, even if rows are padded.
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                           surface->pitch) != 0) {
    Log::Error("Screenshot " + EscapeForLog(file.string()) + " failed: " + SDL_GetError());
  } else {
    // SaveSurfacePng logs its own failure, so only the result is passed on; the surface is freed
    // either way.
    saved = SaveSurfacePng(surface, file);
  }
  SDL_FreeSurface(surface);
  return saved;
}

}  // namespace engine
