/*
 * Decodes a picture only to learn its size or the decoder's error, and frees the pixels before
 * returning.
 */
#include "engine/render/picture_probe.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

PictureProbe ProbePicture(const std::filesystem::path& file) {
  SDL_Surface* surface = IMG_Load(file.c_str());
  if (surface == nullptr) return {false, 0, 0, IMG_GetError()};
  PictureProbe probe{true, surface->w, surface->h, {}};
  SDL_FreeSurface(surface);
  return probe;
}

}  // namespace engine
