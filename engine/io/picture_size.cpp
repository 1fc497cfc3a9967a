#include "engine/io/picture_size.h"

#include <cstddef>
#include <cstdint>

#include "engine/io/text_file.h"

namespace engine {

namespace {

// Far more than any picture the game bundles; the header is all that is looked at.
constexpr std::size_t kMostBytes = 64u * 1024u * 1024u;

std::uint32_t BigEndian(std::string_view bytes, std::size_t at, std::size_t count) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < count; ++i)
    value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

std::optional<PictureDimensions> Checked(std::uint32_t width, std::uint32_t height) {
  // A size no picture has is a damaged header, not a shape to lay out.
  if (width == 0 || height == 0 || width > 65535 || height > 65535) return std::nullopt;
  return PictureDimensions{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<PictureDimensions> FromPng(std::string_view bytes) {
  // The signature, then the IHDR chunk first: length, "IHDR", width, height.
  if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
  return Checked(BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4));
}

std::optional<PictureDimensions> FromJpeg(std::string_view bytes) {
  std::size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (static_cast<std::uint8_t>(bytes[at]) != 0xFF) return std::nullopt;
    const std::uint8_t marker = static_cast<std::uint8_t>(bytes[at + 1]);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
      at += 2;  // markers without a length
      continue;
    }
    const std::size_t length = BigEndian(bytes, at + 2, 2);
    // Start of frame, of any coding but the tables and arithmetic markers that share the range.
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (at + 9 > bytes.size()) return std::nullopt;
      return Checked(BigEndian(bytes, at + 7, 2), BigEndian(bytes, at + 5, 2));
    }
    if (marker == 0xD9 || marker == 0xDA || length < 2) return std::nullopt;
    at += 2 + length;
  }
  return std::nullopt;
}

}  // namespace

std::optional<PictureDimensions> PictureSizeFromHeader(std::string_view bytes) {
  if (bytes.size() >= 8 && bytes.substr(0, 8) == "\x89PNG\r\n\x1a\n") return FromPng(bytes);
  if (bytes.size() >= 3 && static_cast<std::uint8_t>(bytes[0]) == 0xFF &&
      static_cast<std::uint8_t>(bytes[1]) == 0xD8)
    return FromJpeg(bytes);
  return std::nullopt;
}

std::optional<PictureDimensions> ReadPictureSize(const PictureAsset& picture) {
  const ReadResult read = ReadAsset(picture, kMostBytes);
  if (!read.ok) return std::nullopt;
  return PictureSizeFromHeader(read.text);
}

}  // namespace engine
