/*
 * Builds a PictureCache over a software renderer whose target is a one-pixel surface, and tears
 * the three down in reverse order.
 */
#include "engine/render/offscreen_pictures.h"

#include <SDL.h>

#include <string>

#include "engine/core/log.h"

namespace engine {

OffscreenPictures::OffscreenPictures() {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    Log::Error(std::string("Pictures cannot be read without a renderer: ") + SDL_GetError());
    return;
  }
  pictures_ = std::make_unique<PictureCache>(renderer_);
}

OffscreenPictures::~OffscreenPictures() {
  // The cache's textures belong to the renderer: they go first.
  pictures_.reset();
  // The renderer draws into the surface, so it goes before it.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace engine
