/*
 * Walks a PNG's chunks in file order, recomputing each CRC and naming the first chunk that
 * disagrees with its stored value. A missing signature or a cut chunk also gives an empty string,
 * so an empty result does not prove the file whole.
 */
#include "engine/render/png_chunks.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace engine {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The CRC-32 of PNG and zlib (polynomial 0xEDB88320), a table of 256 built once.
const std::array<std::uint32_t, 256>& CrcTable() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> made{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      made[n] = c;
    }
    return made;
  }();
  return table;
}

std::uint32_t Crc(std::span<const std::byte> bytes) {
  const auto& table = CrcTable();
  // Starting from all ones lets leading zero bytes change the result; from zero they would leave
  // it at zero.
  std::uint32_t c = 0xFFFFFFFFu;
  for (const std::byte b : bytes) c = table[(c ^ static_cast<std::uint32_t>(b)) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::uint32_t BigEndian(std::span<const std::byte> bytes) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<std::uint32_t>(bytes[i]);
  return value;
}

}  // namespace

std::uint32_t PngChunkChecksum(std::span<const std::byte> typeAndData) {
  return Crc(typeAndData);
}

std::string DamagedPngChunk(std::span<const std::byte> file) {
  if (file.size() < kSignature.size()) return {};
  for (std::size_t i = 0; i < kSignature.size(); ++i)
    if (static_cast<std::uint8_t>(file[i]) != kSignature[i]) return {};
  std::size_t at = kSignature.size();
  // Each chunk: its length (4 bytes), its type (4), its data, the CRC of type and data (4).
  while (file.size() - at >= 12) {
    const std::uint32_t length = BigEndian(file.subspan(at, 4));
    // The loop condition keeps this subtraction from wrapping, and adding to length instead could
    // overflow a 32-bit size.
    if (length > file.size() - at - 12) return {};  // cut inside the chunk
    const std::span<const std::byte> typed = file.subspan(at + 4, 4 + std::size_t{length});
    std::string type;
    for (std::size_t i = 0; i < 4; ++i) {
      const auto c = static_cast<char>(typed[i]);
      // A damaged type may hold unprintable bytes, which must not reach the message.
      type += (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ? c : '?';
    }
    // The length is not checksummed: for a 13-byte IHDR at byte 8, typed is bytes 12 to 28 and the
    // stored CRC starts at 29.
    if (Crc(typed) != BigEndian(file.subspan(at + 8 + length, 4)))
      return "the PNG is damaged: its " + type + " chunk at byte " + std::to_string(at) +
             " does not match its checksum";
    if (type == "IEND") return {};
    at += 12 + std::size_t{length};
  }
  return {};
}

}  // namespace engine
