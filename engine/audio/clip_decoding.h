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

// Real recordings lie between telephone and studio rates. Outside them it is a damaged header,
// and a rate of a few hertz would turn a few bytes into minutes of output.
inline constexpr int kMinRate = 1000;
inline constexpr int kMaxRate = 384000;

// Each refuses data that would last longer than `maxSeconds`.
Decoded DecodeWav(std::span<const std::byte> bytes, double maxSeconds);
Decoded DecodeVorbis(std::span<const std::byte> bytes, double maxSeconds);

// stb_vorbis sizes its comment tables from the counts in the file without checking them against
// the packet (an int overflow leads to writes past its buffers), so the comment header is checked
// here first. Returns why the headers are unsound, or an empty text.
std::string CheckVorbisComments(std::span<const std::byte> bytes);

// Converts interleaved samples in any SDL format, channel count and rate to the output format.
Decoded ConvertToOutput(SDL_AudioFormat format, int channels, int rate,
                        std::span<const std::byte> data, double maxSeconds);

}  // namespace engine::clip_decoding
