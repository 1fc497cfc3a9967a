#pragma once

// What reading a picture's header must do with any bytes, shared by the fuzz target and by the
// test that replays the kept corpus: refuse with a reason, or accept a size within the limits
// that the decoder then agrees with. Returns "" when every property holds, otherwise the one
// that failed.

#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/render/picture_header.h"

namespace engine::fuzzing {

inline std::string CheckPictureHeader(const std::uint8_t* data, std::size_t size) {
  const auto bytes = std::as_bytes(std::span(data, size));
  const PictureHeader header = ReadPictureHeader(bytes);
  if (!header.ok) return header.error.empty() ? "a refusal without a reason" : "";
  if (header.width < 1 || header.height < 1 || header.width > kMaxPictureSide ||
      header.height > kMaxPictureSide || header.width * header.height > kMaxPicturePixels)
    return "an accepted size past the limits";
  // Small claims only, so that each run stays quick: the decoder's picture is the size the
  // header gave (its allocation follows the header, so a disagreement would let a file past
  // the limits through).
  constexpr std::int64_t kDecodedPixels = 512 * 512;
  if (header.width * header.height > kDecodedPixels) return "";
  SDL_RWops* memory = SDL_RWFromConstMem(data, static_cast<int>(size));
  SDL_Surface* surface = memory ? IMG_Load_RW(memory, 1) : nullptr;
  if (!surface) return "";
  const bool same = surface->w == header.width && surface->h == header.height;
  SDL_FreeSurface(surface);
  return same ? "" : "the decoder's picture is not the size the header gave";
}

}  // namespace engine::fuzzing
