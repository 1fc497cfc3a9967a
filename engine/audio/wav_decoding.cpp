#include <SDL.h>

#include <climits>

#include "engine/audio/clip_decoding.h"

namespace engine::clip_decoding {

Decoded DecodeWav(std::span<const std::byte> bytes, double maxSeconds) {
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return Decoded{{}, "file too large"};
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (source == nullptr) return Decoded{{}, SDL_GetError()};
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // The 1 hands the stream to SDL, which closes it whether or not the load succeeds.
  if (SDL_LoadWAV_RW(source, 1, &spec, &buffer, &length) == nullptr) {
    return Decoded{{}, std::string("not a readable WAV file: ") + SDL_GetError()};
  }
  Decoded converted =
      ConvertToOutput(spec.format, spec.channels, spec.freq,
                      std::span(reinterpret_cast<const std::byte*>(buffer), length), maxSeconds);
  SDL_FreeWAV(buffer);
  return converted;
}

}  // namespace engine::clip_decoding
