#include <cstdint>
#include <optional>

#include "engine/audio/clip_decoding.h"

namespace engine::clip_decoding {
namespace {

constexpr std::size_t kPageHeaderBytes = 27;

std::uint32_t ReadLe32(std::span<const std::byte> bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
  }
  return value;
}

// The first `count` packets of the stream, joined from their pages' segments the way a decoder
// reads them: pages one after another, a packet ending at the first segment shorter than 255.
// Nothing when the pages run out or are malformed first.
std::optional<std::vector<std::vector<std::byte>>> FirstPackets(std::span<const std::byte> bytes,
                                                                std::size_t count) {
  std::vector<std::vector<std::byte>> packets(1);
  std::size_t page = 0;
  while (page + kPageHeaderBytes <= bytes.size()) {
    if (bytes[page] != std::byte{'O'} || bytes[page + 1] != std::byte{'g'} ||
        bytes[page + 2] != std::byte{'g'} || bytes[page + 3] != std::byte{'S'}) {
      return std::nullopt;
    }
    const auto segments = static_cast<std::size_t>(bytes[page + 26]);
    std::size_t data = page + kPageHeaderBytes + segments;
    if (data > bytes.size()) return std::nullopt;
    for (std::size_t s = 0; s < segments; ++s) {
      const auto length = static_cast<std::size_t>(bytes[page + kPageHeaderBytes + s]);
      if (data + length > bytes.size()) return std::nullopt;
      packets.back().insert(packets.back().end(), bytes.begin() + static_cast<std::ptrdiff_t>(data),
                            bytes.begin() + static_cast<std::ptrdiff_t>(data + length));
      data += length;
      if (length < 255) {
        if (packets.size() == count) return packets;
        packets.emplace_back();
      }
    }
    page = data;
  }
  return std::nullopt;
}

}  // namespace

std::string CheckVorbisComments(std::span<const std::byte> bytes) {
  const auto packets = FirstPackets(bytes, 2);
  if (!packets) return "damaged Ogg pages";
  const std::vector<std::byte>& comments = (*packets)[1];
  // Type 3, "vorbis", then a vendor text and a list of texts, each led by its 32-bit length.
  std::size_t at = 7;
  auto text = [&]() {
    if (at + 4 > comments.size()) return false;
    const std::uint32_t length = ReadLe32(comments, at);
    at += 4;
    if (length > comments.size() - at) return false;
    at += length;
    return true;
  };
  if (comments.size() < at || comments[0] != std::byte{3} || !text()) {
    return "damaged Vorbis comment header";
  }
  if (at + 4 > comments.size()) return "damaged Vorbis comment header";
  const std::uint32_t count = ReadLe32(comments, at);
  at += 4;
  if (count > (comments.size() - at) / 4) return "damaged Vorbis comment header";
  for (std::uint32_t i = 0; i < count; ++i) {
    if (!text()) return "damaged Vorbis comment header";
  }
  return {};
}

}  // namespace engine::clip_decoding
