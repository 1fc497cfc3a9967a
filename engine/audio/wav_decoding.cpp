#include <SDL.h>

#include <climits>
#include <cstring>

#include "engine/audio/clip_decoding.h"

namespace engine::clip_decoding {
namespace {

// SDL allocates a data chunk of the size its header claims before reading it, so a damaged
// length turns a few bytes into a 4 GB allocation. A data chunk must fit in the file.
bool DataChunkFits(std::span<const std::byte> bytes) {
  std::size_t at = 12;  // after "RIFF", the RIFF length and "WAVE"
  while (at + 8 <= bytes.size()) {
    std::size_t length = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      length |= static_cast<std::size_t>(bytes[at + 4 + i]) << (8 * i);
    }
    const bool isData = std::memcmp(bytes.data() + at, "data", 4) == 0;
    at += 8;
    if (isData) return length <= bytes.size() - at;
    at += length + (length & 1);  // chunks are padded to even lengths
  }
  return false;
}

// The channel count of the first "fmt " chunk, or 0 when there is none within the file: read
// before SDL decodes anything, which for a compressed format means the whole file.
int FormatChannels(std::span<const std::byte> bytes) {
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    std::size_t length = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      length |= static_cast<std::size_t>(bytes[at + 4 + i]) << (8 * i);
    }
    const bool isFormat = std::memcmp(bytes.data() + at, "fmt ", 4) == 0;
    at += 8;
    if (isFormat) {
      if (length < 4 || length > bytes.size() - at) return 0;
      return static_cast<int>(static_cast<unsigned>(bytes[at + 2]) |
                              static_cast<unsigned>(bytes[at + 3]) << 8);
    }
    if (length > bytes.size() - at) return 0;
    at += length + (length & 1);
  }
  return 0;
}

}  // namespace

Decoded DecodeWav(std::span<const std::byte> bytes, double maxSeconds) {
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return Decoded{{}, "file too large"};
  if (!DataChunkFits(bytes)) return Decoded{{}, "damaged WAV file: no data chunk within the file"};
  if (const int channels = FormatChannels(bytes); channels > kMaxChannels)
    return Decoded{{}, ChannelsProblem(channels)};
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (source == nullptr) return Decoded{{}, SDL_GetError()};
  SDL_AudioSpec format{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // The 1 hands the stream to SDL, which closes it whether or not the load succeeds.
  if (SDL_LoadWAV_RW(source, 1, &format, &buffer, &length) == nullptr) {
    return Decoded{{}, std::string("not a readable WAV file: ") + SDL_GetError()};
  }
  Decoded converted =
      ConvertToOutput(format.format, format.channels, format.freq,
                      std::span(reinterpret_cast<const std::byte*>(buffer), length), maxSeconds);
  SDL_FreeWAV(buffer);
  return converted;
}

}  // namespace engine::clip_decoding
