#pragma once

// Internal to the audio layer: the codecs behind AudioClip::Decode.

#include <SDL_audio.h>

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace engine::clip_decoding {

// Interleaved stereo floats at kOutputRate, or the reason there are none.
struct Decoded {
  std::vector<float> samples;
  std::string error;  // empty on success
};

Decoded DecodeWav(std::span<const std::byte> bytes);
Decoded DecodeVorbis(std::span<const std::byte> bytes);

// Converts interleaved samples in any SDL format, channel count and rate to the output format.
// Refuses input longer than AudioClip::kMaxSeconds.
Decoded ConvertToOutput(SDL_AudioFormat format, int channels, int rate,
                        std::span<const std::byte> data);

}  // namespace engine::clip_decoding
