// Clip decoding (WAV through SDL, Ogg Vorbis through stb_vorbis) on arbitrary bytes: it must
// return a clip or an error, never crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/audio/audio_clip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A short limit keeps each run quick; the limit's own check is the same at any length.
  constexpr double kMaxSeconds = 20.0;
  const auto result = engine::AudioClip::Decode(
      "fuzz", std::span(reinterpret_cast<const std::byte*>(data), size), kMaxSeconds);
  if (!result && result.error.empty()) __builtin_trap();
  return 0;
}
