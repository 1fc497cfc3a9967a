#pragma once

#include <string>

#include "engine/io/asset_catalogue.h"

struct SDL_Surface;

namespace engine {

// A picture file decoded into a surface, or why it is not. The file is read whole (through
// its asset source, so the same on a desktop folder and in the Android package) and its header
// checked first (ReadPictureHeader): the decoder only ever sees a PNG, JPEG or BMP file whose
// size is within the limits and whose data is all there.
struct DecodedPicture {
  SDL_Surface* surface = nullptr;  // the caller's to free; null on failure
  std::string error;               // in a designer's words, without the file's name
};

DecodedPicture DecodePicture(const PictureAsset& picture);

}  // namespace engine
