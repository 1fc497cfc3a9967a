#include "engine/render/picture_header.h"

#include <array>
#include <cstring>
#include <optional>

namespace engine {
namespace {

using Bytes = std::span<const std::byte>;

std::uint32_t Byte(Bytes bytes, std::size_t at) {
  return std::to_integer<std::uint32_t>(bytes[at]);
}

std::uint32_t BigEndian16(Bytes bytes, std::size_t at) {
  return (Byte(bytes, at) << 8) | Byte(bytes, at + 1);
}

std::uint32_t BigEndian32(Bytes bytes, std::size_t at) {
  return (BigEndian16(bytes, at) << 16) | BigEndian16(bytes, at + 2);
}

std::uint32_t LittleEndian16(Bytes bytes, std::size_t at) {
  return Byte(bytes, at) | (Byte(bytes, at + 1) << 8);
}

std::uint32_t LittleEndian32(Bytes bytes, std::size_t at) {
  return LittleEndian16(bytes, at) | (LittleEndian16(bytes, at + 2) << 16);
}

bool StartsWith(Bytes bytes, std::size_t at, const char* magic, std::size_t length) {
  return bytes.size() >= at + length && std::memcmp(bytes.data() + at, magic, length) == 0;
}

PictureHeader Refused(std::string why) {
  PictureHeader header;
  header.error = std::move(why);
  return header;
}

// The size once the format is known: refused above the limits, whatever the data.
PictureHeader Sized(PictureFormat format, std::int64_t width, std::int64_t height) {
  if (width <= 0 || height <= 0)
    return Refused("the header gives the picture no size (" + std::to_string(width) + " x " +
                   std::to_string(height) + " pixels)");
  if (width > kMaxPictureSide || height > kMaxPictureSide || width * height > kMaxPicturePixels)
    return Refused("the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                   " pixels, and the game shows pictures of at most " +
                   std::to_string(kMaxPictureSide) + " pixels on a side");
  PictureHeader header;
  header.ok = true;
  header.format = format;
  header.width = width;
  header.height = height;
  return header;
}

PictureHeader Cut(const char* what) {
  return Refused(std::string("the file ends before ") + what + ": it was cut short or damaged");
}

// PNG: the signature, IHDR first, then chunks whose lengths stay inside the file, up to IEND.
// Deflate packs at most 1032 bytes into one, so image data far smaller than the rows it must
// give is a damaged file too.
PictureHeader ReadPng(Bytes bytes) {
  constexpr std::size_t kSignature = 8;
  if (bytes.size() < kSignature + 8 + 13 || !StartsWith(bytes, kSignature + 4, "IHDR", 4) ||
      BigEndian32(bytes, kSignature) != 13)
    return Refused("the PNG file has no image header (IHDR) where it must be");
  const std::size_t ihdr = kSignature + 8;
  const std::int64_t width = BigEndian32(bytes, ihdr);
  const std::int64_t height = BigEndian32(bytes, ihdr + 4);
  const std::uint32_t depth = Byte(bytes, ihdr + 8);
  const std::uint32_t colour = Byte(bytes, ihdr + 9);
  PictureHeader header = Sized(PictureFormat::Png, width, height);
  if (!header.ok) return header;
  // Samples a pixel: grey 1, RGB 3, palette 1, grey and alpha 2, RGBA 4.
  constexpr std::array<std::uint64_t, 7> kSamples = {1, 0, 3, 1, 2, 0, 4};
  const bool depthFits = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
  if (colour >= kSamples.size() || kSamples[colour] == 0 || !depthFits)
    return Refused("the PNG file's colour type " + std::to_string(colour) + " at " +
                   std::to_string(depth) + " bits is not one PNG defines");

  std::uint64_t imageData = 0;
  bool ended = false;
  std::size_t at = kSignature;
  while (!ended) {
    if (bytes.size() - at < 12) return Cut("its last chunk, IEND");
    const std::uint64_t length = BigEndian32(bytes, at);
    if (length > bytes.size() - at - 12) return Cut("the end of a chunk");
    if (StartsWith(bytes, at + 4, "IDAT", 4)) imageData += length;
    ended = StartsWith(bytes, at + 4, "IEND", 4);
    at += 12 + static_cast<std::size_t>(length);
  }
  const auto bits = static_cast<std::uint64_t>(width) * kSamples[colour] * depth;
  const std::uint64_t rows = static_cast<std::uint64_t>(height) * (1 + (bits + 7) / 8);
  constexpr std::uint64_t kMostDeflateGives = 1032;
  if (imageData * kMostDeflateGives + 64 < rows)
    return Refused("the PNG file holds " + std::to_string(imageData) +
                   " bytes of image data, too few for " + std::to_string(width) + " x " +
                   std::to_string(height) + " pixels (it is damaged)");
  return header;
}

bool IsFrameMarker(std::uint32_t marker) {
  // SOF0-SOF15, less DHT (C4), JPG (C8) and DAC (CC), which share the range.
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// JPEG: segments from SOI up to the first scan, the frame header among them; then an end
// marker after the scan's data, without which the decoder would fill the missing rows.
PictureHeader ReadJpeg(Bytes bytes) {
  std::optional<PictureHeader> frame;
  std::size_t at = 2;
  while (true) {
    if (at >= bytes.size()) return Cut(frame ? "its first scan" : "its frame header, SOF");
    if (Byte(bytes, at) != 0xFF) return Refused("the JPEG file has data where a marker must be");
    while (at < bytes.size() && Byte(bytes, at) == 0xFF) ++at;  // fill bytes before a marker
    if (at >= bytes.size()) return Cut(frame ? "its first scan" : "its frame header, SOF");
    const std::uint32_t marker = Byte(bytes, at);
    ++at;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
    if (marker == 0xD9 || marker == 0xD8)
      return Refused("the JPEG file has no image before its end marker");
    if (bytes.size() - at < 2) return Cut("the end of a segment");
    const std::size_t length = BigEndian16(bytes, at);
    if (length < 2 || length > bytes.size() - at) return Cut("the end of a segment");
    if (IsFrameMarker(marker) && !frame) {
      if (length < 8) return Refused("the JPEG file's frame header is too short");
      const std::int64_t height = BigEndian16(bytes, at + 3);
      const std::int64_t width = BigEndian16(bytes, at + 5);
      if (height == 0)
        return Refused(
            "the JPEG file gives its height after the image (DNL), which the game "
            "does not read");
      frame = Sized(PictureFormat::Jpeg, width, height);
      if (!frame->ok) return *frame;
    }
    at += length;
    if (marker == 0xDA) break;  // the first scan: its entropy-coded data follows
  }
  if (!frame) return Refused("the JPEG file has a scan before its frame header (SOF)");
  // In entropy-coded data every 0xFF byte is followed by 0x00 or a restart marker, so the
  // first FF D9 after the scan header is the end of the image.
  for (std::size_t i = at; i + 1 < bytes.size(); ++i)
    if (Byte(bytes, i) == 0xFF && Byte(bytes, i + 1) == 0xD9) return *frame;
  return Cut("its end marker, EOI");
}

// BMP: the file header, the info header's size, and for uncompressed rows, all of them.
PictureHeader ReadBmp(Bytes bytes) {
  constexpr std::size_t kFileHeader = 14;
  if (bytes.size() < kFileHeader + 4) return Cut("its info header");
  const std::uint32_t infoSize = LittleEndian32(bytes, kFileHeader);
  if (infoSize < 12 || bytes.size() - kFileHeader < infoSize) return Cut("its info header");
  const std::uint64_t pixelsAt = LittleEndian32(bytes, 10);
  const std::size_t info = kFileHeader + 4;
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::uint32_t bitsPerPixel = 0;
  std::uint32_t compression = 0;
  if (infoSize == 12) {  // the oldest header: 16-bit sizes
    width = LittleEndian16(bytes, info);
    height = LittleEndian16(bytes, info + 2);
    bitsPerPixel = LittleEndian16(bytes, info + 6);
  } else {
    if (infoSize < 16) return Cut("its info header");
    width = static_cast<std::int32_t>(LittleEndian32(bytes, info));
    // Negative when the rows run top to bottom.
    height = static_cast<std::int32_t>(LittleEndian32(bytes, info + 4));
    if (height < 0) height = -height;
    bitsPerPixel = LittleEndian16(bytes, info + 10);
    compression = infoSize >= 20 ? LittleEndian32(bytes, info + 12) : 0;
  }
  PictureHeader header = Sized(PictureFormat::Bmp, width, height);
  if (!header.ok) return header;
  constexpr std::uint32_t kUncompressed = 0;
  constexpr std::uint32_t kBitFields = 3;
  if (compression == kUncompressed || compression == kBitFields) {
    const std::uint64_t row = (static_cast<std::uint64_t>(width) * bitsPerPixel + 31) / 32 * 4;
    if (pixelsAt > bytes.size() ||
        row * static_cast<std::uint64_t>(height) > bytes.size() - pixelsAt)
      return Cut("the pixel rows its header promises");
  }
  return header;
}

}  // namespace

PictureHeader ReadPictureHeader(std::span<const std::byte> bytes) {
  if (StartsWith(bytes, 0, "\x89PNG\r\n\x1a\n", 8)) return ReadPng(bytes);
  if (StartsWith(bytes, 0, "\xFF\xD8\xFF", 3)) return ReadJpeg(bytes);
  if (StartsWith(bytes, 0, "BM", 2)) return ReadBmp(bytes);
  return Refused("the file is not a PNG, JPEG or BMP picture");
}

}  // namespace engine
