/*
 * Reads a picture file, refuses it on a bad header or a damaged PNG chunk, and only then decodes
 * it, with DecodePng for a PNG where that is available and SDL_image otherwise.
 */
#include "engine/render/picture_decoding.h"

#include <SDL.h>
#include <SDL_image.h>

#include <span>

#include "engine/render/picture_header.h"
#include "engine/render/png_chunks.h"
#include "engine/render/png_decoding.h"

namespace engine {

DecodedPicture DecodePicture(const PictureAsset& picture) {
  const ReadResult read = ReadAsset(picture, kMaxPictureFileBytes);
  if (!read.ok) return {nullptr, read.error, {}};
  const std::span<const std::byte> bytes = std::as_bytes(std::span(read.text));
  const PictureHeader header = ReadPictureHeader(bytes);
  if (!header.ok) return {nullptr, header.error, {}};
  // The decoder would say this itself, on the terminal, past the game's log.
  if (std::string damaged = DamagedPngChunk(bytes); !damaged.empty())
    return {nullptr, std::move(damaged), {}};
  if (header.format == PictureFormat::Png && DecodesPngItself()) return DecodePng(bytes);
  // The stream reads read.text in place, so that must outlive the load; the 1 passed below makes
  // IMG_Load_RW close the stream, even on failure.
  SDL_RWops* memory = SDL_RWFromConstMem(read.text.data(), static_cast<int>(read.text.size()));
  SDL_Surface* surface = memory ? IMG_Load_RW(memory, 1) : nullptr;
  if (!surface) {
    std::string why = IMG_GetError();
    while (why.ends_with('.')) why.pop_back();
    return {nullptr, why.empty() ? "the decoder gave no picture" : why, {}};
  }
  return {surface, {}, {}};
}

}  // namespace engine
