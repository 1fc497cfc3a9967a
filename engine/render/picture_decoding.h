#pragma once

#include <string>
#include <vector>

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
  // What the decoder warned of, one a line, without the file's name: the caller logs them
  // with it, so nothing the decoder says reaches the terminal on its own.
  std::vector<std::string> warnings;
};

DecodedPicture DecodePicture(const PictureAsset& picture);

}  // namespace engine
