#pragma once

#include <cstddef>
#include <span>

#include "engine/render/picture_decoding.h"

namespace engine {

// Whether this build decodes PNG files itself, with the system's libpng, rather than through
// SDL_image. The desktop builds do: SDL_image gives libpng no handlers of its own, so libpng
// prints its errors and warnings on the terminal, past the game's log. The builds that carry
// their libraries (the phone, the browser) read PNG through SDL_image's built-in decoder,
// which prints nothing.
bool DecodesPngItself();

// Decodes a whole PNG file (already checked by ReadPictureHeader and DamagedPngChunk) into an
// ARGB8888 surface. What libpng says comes back in the result and nowhere else: its error as the
// refusal, in the words SDL_image used ("Error reading the PNG file: IDAT: invalid stored
// block lengths"), its warnings one a line, for the caller to log with the file's name.
DecodedPicture DecodePng(std::span<const std::byte> file);

}  // namespace engine
