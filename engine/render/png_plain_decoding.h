#pragma once

#include <cstddef>
#include <span>

struct SDL_Surface;

namespace engine {

// The common PNG, decoded without libpng: 8-bit colour with alpha, not interlaced, holding no
// chunk but its header, its image data and its end (what the game's own pictures are, the
// wallpaper among them). libdeflate inflates the whole image at once several times faster than
// zlib does row by row, and the rows are unfiltered in place into an ARGB8888 surface. Null for
// any other file, and for any this path finds a fault in: the caller then decodes it with
// libpng, which says what it says about it. Already checked by ReadPictureHeader and
// DamagedPngChunk (sizes within the limits, every chunk's checksum sound).
SDL_Surface* DecodePlainPng(std::span<const std::byte> file);
// Whether this build has the path above (the desktop builds with libdeflate at hand).
bool DecodesPlainPng();

}  // namespace engine
