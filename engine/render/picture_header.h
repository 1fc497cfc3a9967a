#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace engine {

// The largest picture the game decodes: 4096 pixels on a side, which every phone's graphics
// hold, and 16 M pixels (64 MB once decoded, at 4 bytes a pixel).
inline constexpr int kMaxPictureSide = 4096;
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{kMaxPictureSide} * kMaxPictureSide;
// Larger than any picture within the limits needs (a 16-bit RGBA PNG of noise at 4096 x 4096
// is 128 MiB); a larger file is refused unread.
inline constexpr std::size_t kMaxPictureFileBytes = std::size_t{160} << 20;

enum class PictureFormat { Png, Jpeg, Bmp };

// What a picture file's header says, read before anything is decoded, so that the decoder is
// only given files whose size is within the limits and whose data is all there.
struct PictureHeader {
  bool ok = false;
  PictureFormat format = PictureFormat::Png;
  std::int64_t width = 0;
  std::int64_t height = 0;
  // Why the file is refused, in words for a designer ("the picture is 30000 x 30000 pixels,
  // ..."), when !ok.
  std::string error;
};

// Reads a PNG (signature and IHDR, then every chunk up to IEND), a JPEG (segments up to the
// frame header, then the scan up to its end marker) or a BMP (file and info headers, and the
// pixel rows it claims), all in `bytes`. Refuses a size above the limits, and a file that ends
// before the data its header promises, so the decoder never allocates what a damaged or cut
// file claims. Never reads outside `bytes`.
PictureHeader ReadPictureHeader(std::span<const std::byte> bytes);

}  // namespace engine
