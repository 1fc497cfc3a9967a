#include "engine/render/png_plain_decoding.h"

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/render/picture_header.h"

#if UNREAD_LIBDEFLATE
#include <libdeflate.h>
#endif

namespace engine {

#if UNREAD_LIBDEFLATE
namespace {

constexpr std::size_t kSignatureBytes = 8;
constexpr std::size_t kChunkFrame = 12;  // length, type, checksum
constexpr std::size_t kBytesPerPixel = 4;

std::uint32_t BigEndian(const std::byte* at) {
  return (std::to_integer<std::uint32_t>(at[0]) << 24) |
         (std::to_integer<std::uint32_t>(at[1]) << 16) |
         (std::to_integer<std::uint32_t>(at[2]) << 8) | std::to_integer<std::uint32_t>(at[3]);
}

bool TypeIs(const std::byte* at, const char* type) {
  return std::memcmp(at, type, 4) == 0;
}

int Paeth(int left, int up, int upLeft) {
  const int p = left + up - upLeft;
  const int pa = std::abs(p - left);
  const int pb = std::abs(p - up);
  const int pc = std::abs(p - upLeft);
  if (pa <= pb && pa <= pc) return left;
  return pb <= pc ? up : upLeft;
}

// Undoes one row's filter from `in` into `out`; `up` is the row above, already undone (zeros
// for the first row). `out` may start before `in` in the same buffer: each byte is read before
// any byte at or after it is written. One loop a filter: this runs over every byte of the
// picture.
bool Unfilter(int filter, const std::uint8_t* in, std::uint8_t* out, const std::uint8_t* up,
              std::size_t bytes) {
  const std::size_t bpp = kBytesPerPixel;
  const auto byte = [](int value) { return static_cast<std::uint8_t>(value & 0xFF); };
  switch (filter) {
    case 0:
      std::memmove(out, in, bytes);
      return true;
    case 1:
      for (std::size_t i = 0; i < bytes; ++i) out[i] = byte(in[i] + (i >= bpp ? out[i - bpp] : 0));
      return true;
    case 2:
      for (std::size_t i = 0; i < bytes; ++i) out[i] = byte(in[i] + up[i]);
      return true;
    case 3:
      for (std::size_t i = 0; i < bpp; ++i) out[i] = byte(in[i] + (up[i] >> 1));
      for (std::size_t i = bpp; i < bytes; ++i)
        out[i] = byte(in[i] + ((out[i - bpp] + up[i]) >> 1));
      return true;
    case 4:
      for (std::size_t i = 0; i < bpp; ++i) out[i] = byte(in[i] + up[i]);
      for (std::size_t i = bpp; i < bytes; ++i)
        out[i] = byte(in[i] + Paeth(out[i - bpp], up[i], up[i - bpp]));
      return true;
    default:
      return false;
  }
}

// R, G, B, A in memory to the 32-bit word A R G B of this machine's byte order.
void ToArgb(std::uint8_t* row, std::size_t pixels) {
  for (std::size_t x = 0; x < pixels; ++x) {
    std::uint8_t* p = row + x * kBytesPerPixel;
    std::uint32_t word = 0;
    std::memcpy(&word, p, sizeof word);
    if (SDL_BYTEORDER == SDL_LIL_ENDIAN)  // R and B change places
      word = (word & 0xFF00FF00u) | ((word >> 16) & 0xFFu) | ((word & 0xFFu) << 16);
    else  // R G B A to A R G B
      word = (word >> 8) | (word << 24);
    std::memcpy(p, &word, sizeof word);
  }
}

}  // namespace

SDL_Surface* DecodePlainPng(std::span<const std::byte> file) {
  if (file.size() < kSignatureBytes + kChunkFrame + 13) return nullptr;
  const std::byte* header = file.data() + kSignatureBytes;
  if (BigEndian(header) != 13 || !TypeIs(header + 4, "IHDR")) return nullptr;
  const std::uint32_t width = BigEndian(header + 8);
  const std::uint32_t height = BigEndian(header + 12);
  const auto field = [header](int i) { return std::to_integer<int>(header[16 + i]); };
  // 8 bits, colour with alpha, deflate, the one filter method, not interlaced.
  // Bounded first: the buffer's size is computed from them, and a larger picture is refused
  // anyway (libpng says why).
  if (width == 0 || height == 0 || width > std::uint32_t{kMaxPictureSide} ||
      height > std::uint32_t{kMaxPictureSide} || field(0) != 8 || field(1) != 6 || field(2) != 0 ||
      field(3) != 0 || field(4) != 0)
    return nullptr;
  std::vector<std::uint8_t> compressed;
  bool ended = false;
  for (std::size_t at = kSignatureBytes; at + kChunkFrame <= file.size() && !ended;) {
    const std::uint32_t length = BigEndian(file.data() + at);
    if (length > file.size() - at - kChunkFrame) return nullptr;
    const std::byte* type = file.data() + at + 4;
    const auto* data = reinterpret_cast<const std::uint8_t*>(type + 4);
    if (TypeIs(type, "IDAT"))
      compressed.insert(compressed.end(), data, data + length);
    else if (TypeIs(type, "IEND"))
      ended = true;
    else if (!TypeIs(type, "IHDR") || at != kSignatureBytes)
      return nullptr;  // any other chunk is libpng's to read (and to warn about)
    at += kChunkFrame + length;
  }
  if (!ended || compressed.empty()) return nullptr;
  const std::size_t stride = std::size_t{width} * kBytesPerPixel;
  const std::size_t filtered = (stride + 1) * std::size_t{height};
  // The surface is made from the inflated buffer itself: the rows are undone in place and
  // moved up over their filter bytes, so a large picture is never held twice.
  auto* pixels = static_cast<std::uint8_t*>(SDL_malloc(filtered));
  if (!pixels) return nullptr;
  libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
  std::size_t produced = 0;
  const bool inflated =
      inflater &&
      libdeflate_zlib_decompress(inflater, compressed.data(), compressed.size(), pixels, filtered,
                                 &produced) == LIBDEFLATE_SUCCESS &&
      produced == filtered;
  if (inflater) libdeflate_free_decompressor(inflater);
  bool sound = inflated;
  const std::vector<std::uint8_t> zeros(stride, 0);  // the row above the first
  for (std::size_t y = 0; sound && y < height; ++y) {
    const std::uint8_t* in = pixels + y * (stride + 1);
    std::uint8_t* out = pixels + y * stride;
    const int filter = in[0];
    sound = Unfilter(filter, in + 1, out, y > 0 ? out - stride : zeros.data(), stride);
    // The row above is no longer needed as it was: now to the frame's layout.
    if (sound && y > 0) ToArgb(out - stride, width);
  }
  if (sound) ToArgb(pixels + (std::size_t{height} - 1) * stride, width);
  SDL_Surface* surface = sound ? SDL_CreateRGBSurfaceWithFormatFrom(
                                     pixels, static_cast<int>(width), static_cast<int>(height), 32,
                                     static_cast<int>(stride), SDL_PIXELFORMAT_ARGB8888)
                               : nullptr;
  if (!surface) {
    SDL_free(pixels);
    return nullptr;
  }
  // The surface owns the buffer from now on: SDL_FreeSurface frees what SDL_malloc gave.
  surface->flags &= ~static_cast<Uint32>(SDL_PREALLOC);
  return surface;
}

bool DecodesPlainPng() {
  return true;
}

#else

SDL_Surface* DecodePlainPng(std::span<const std::byte>) {
  return nullptr;
}

bool DecodesPlainPng() {
  return false;
}

#endif

}  // namespace engine
