#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace engine {

// Whether every chunk of a PNG file carries the checksum of its bytes: a file damaged after it
// was saved (a flipped bit in a copy, a bad transfer) is found here, in our words, instead of
// by the decoder, whose own complaint ("IDAT: CRC error") goes to the terminal. Empty when all
// is well or the bytes are not a PNG; a file cut inside a chunk is left to the header check.
std::string DamagedPngChunk(std::span<const std::byte> file);

// The checksum PNG keeps after each chunk (CRC-32, over the chunk's type and data).
std::uint32_t PngChunkChecksum(std::span<const std::byte> typeAndData);

}  // namespace engine
