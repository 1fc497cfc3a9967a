/*
 * Decodes the picture in full just to learn its size or refusal, then frees the surface, so the
 * caller never has pixels to release.
 */
#include "engine/render/picture_probe.h"

#include <SDL.h>

#include "engine/render/picture_decoding.h"

namespace engine {

PictureProbe ProbePicture(const PictureAsset& picture) {
  DecodedPicture decoded = DecodePicture(picture);
  if (decoded.surface == nullptr) return {false, 0, 0, decoded.error, std::move(decoded.warnings)};
  PictureProbe probe{true, decoded.surface->w, decoded.surface->h, {}, std::move(decoded.warnings)};
  SDL_FreeSurface(decoded.surface);
  return probe;
}

}  // namespace engine
