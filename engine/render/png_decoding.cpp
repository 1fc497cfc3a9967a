#include "engine/render/png_decoding.h"

#include <SDL.h>

#include <cstring>

#include "engine/render/png_plain_decoding.h"

#if UNREAD_LIBPNG
#include <png.h>

#include <csetjmp>
#endif

namespace engine {

#if UNREAD_LIBPNG
namespace {

// Everything the decoding shares with libpng's callbacks. It lives outside the frame that
// libpng's error jumps back to, so nothing in it is skipped by the jump.
struct PngRead {
  std::span<const std::byte> file;
  std::size_t at = 0;
  SDL_Surface* surface = nullptr;
  png_bytep* rows = nullptr;
  std::string error;
  std::vector<std::string> warnings;
};

void OnError(png_structp png, png_const_charp message) {
  static_cast<PngRead*>(png_get_error_ptr(png))->error = message ? message : "";
  png_longjmp(png, 1);
}

void OnWarning(png_structp png, png_const_charp message) {
  static_cast<PngRead*>(png_get_error_ptr(png))->warnings.emplace_back(message ? message : "");
}

void OnRead(png_structp png, png_bytep out, png_size_t length) {
  auto* read = static_cast<PngRead*>(png_get_io_ptr(png));
  if (read->file.size() - read->at < length) png_error(png, "the file ends early");
  std::memcpy(out, read->file.data() + read->at, length);
  read->at += length;
}

// libpng's part, between its error jump and the caller: only plain values live here, as the
// jump skips destructors. Fills read.surface, or returns false with read.error said.
bool ReadRows(png_structp png, png_infop info, PngRead& read) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &read, OnRead);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  const int colour = png_get_color_type(png, info);
  const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  // Every kind of PNG becomes 8-bit colour with alpha, the game's one pixel layout for pictures.
  png_set_expand(png);
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  if ((colour & PNG_COLOR_MASK_ALPHA) == 0 && !transparency)
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  // Straight into the frame's own layout (ARGB8888, a 32-bit word per pixel): no second pass
  // converting a large picture, and no second copy of it while it is converted.
  if (SDL_BYTEORDER == SDL_LIL_ENDIAN)
    png_set_bgr(png);
  else
    png_set_swap_alpha(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != std::size_t{width} * 4) png_error(png, "unexpected row size");
  read.surface = SDL_CreateRGBSurfaceWithFormat(
      0, static_cast<int>(width), static_cast<int>(height), 32, SDL_PIXELFORMAT_ARGB8888);
  read.rows = static_cast<png_bytep*>(SDL_malloc(sizeof(png_bytep) * (height ? height : 1)));
  if (!read.surface || !read.rows) png_error(png, "out of memory");
  auto* pixels = static_cast<png_bytep>(read.surface->pixels);
  for (png_uint_32 y = 0; y < height; ++y)
    read.rows[y] = pixels + std::size_t{y} * static_cast<std::size_t>(read.surface->pitch);
  png_read_image(png, read.rows);
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

bool DecodesPngItself() {
  return true;
}

DecodedPicture DecodePng(std::span<const std::byte> file) {
  if (SDL_Surface* plain = DecodePlainPng(file)) return {plain, {}, {}};
  PngRead read;
  read.file = file;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &read, OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool ok = info != nullptr && ReadRows(png, info, read);
  png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
  SDL_free(read.rows);
  if (!ok) {
    if (read.surface) SDL_FreeSurface(read.surface);
    const std::string why = read.error.empty() ? "the decoder could not start" : read.error;
    return {nullptr, "Error reading the PNG file: " + why, std::move(read.warnings)};
  }
  return {read.surface, {}, std::move(read.warnings)};
}

#else

bool DecodesPngItself() {
  return false;
}

DecodedPicture DecodePng(std::span<const std::byte>) {
  return {nullptr, "this build reads PNG files through SDL_image", {}};
}

#endif

}  // namespace engine
