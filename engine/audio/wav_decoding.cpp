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

std::uint32_t Little(std::span<const std::byte> bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = 0; i < size; ++i)
    value |= static_cast<std::uint32_t>(bytes[at + static_cast<std::size_t>(i)]) << (8 * i);
  return value;
}

// What the "fmt " and "data" chunks say, read before SDL decodes anything (for a compressed
// format, SDL decodes the whole file at once).
struct WavHeader {
  int channels = 0;
  double seconds = -1.0;  // the length the data chunk holds; negative when not known
};

WavHeader ReadWavHeader(std::span<const std::byte> bytes) {
  WavHeader header;
  std::uint32_t tag = 0;
  std::uint32_t rate = 0;
  std::uint32_t blockAlign = 0;
  std::uint32_t samplesPerBlock = 0;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::size_t length = Little(bytes, at + 4, 4);
    const bool isFormat = std::memcmp(bytes.data() + at, "fmt ", 4) == 0;
    const bool isData = std::memcmp(bytes.data() + at, "data", 4) == 0;
    at += 8;
    if (length > bytes.size() - at) break;
    if (isFormat && length >= 16) {
      tag = Little(bytes, at, 2);
      header.channels = static_cast<int>(Little(bytes, at + 2, 2));
      rate = Little(bytes, at + 4, 4);
      blockAlign = Little(bytes, at + 12, 2);
      if (length >= 20) samplesPerBlock = Little(bytes, at + 18, 2);
      // WAVE_FORMAT_EXTENSIBLE: the format is the first two bytes of the sub-format.
      if (tag == 0xFFFE && length >= 26) tag = Little(bytes, at + 24, 2);
    } else if (isData && header.channels > 0 && rate > 0) {
      double frames = -1.0;
      if ((tag == 1 || tag == 3) && blockAlign > 0)
        frames = static_cast<double>(length / blockAlign);
      if (tag == 6 || tag == 7)
        frames = static_cast<double>(length) / header.channels;  // A-law, µ-law
      if ((tag == 2 || tag == 0x11) && blockAlign > 0)           // MS and IMA ADPCM
        frames = static_cast<double>((length + blockAlign - 1) / blockAlign) * samplesPerBlock;
      if (frames >= 0.0) header.seconds = frames / rate;
      break;
    }
    at += length + (length & 1);
  }
  return header;
}

}  // namespace

Decoded DecodeWav(std::span<const std::byte> bytes, double maxSeconds) {
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return Decoded{{}, "file too large"};
  if (!DataChunkFits(bytes)) return Decoded{{}, "damaged WAV file: no data chunk within the file"};
  const WavHeader header = ReadWavHeader(bytes);
  if (header.channels > kMaxChannels) return Decoded{{}, ChannelsProblem(header.channels)};
  if (std::string problem = LengthProblem(header.seconds, maxSeconds); !problem.empty())
    return Decoded{{}, problem};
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
