#pragma once

// Helpers shared by the audio tests: WAV files built in memory, and clips of known samples.

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::test {

enum class WavEncoding { Pcm8, Pcm16, Float32 };

// A canonical RIFF/WAVE file holding `frames` frames whose channel c has the constant value
// levels[c] (in -1..1), so that what a decoder returns can be checked after any resampling.
inline std::vector<std::byte> MakeWav(WavEncoding encoding, int rate, std::vector<double> levels,
                                      int frames) {
  const int channels = static_cast<int>(levels.size());
  const int bytesPerSample = encoding == WavEncoding::Pcm8    ? 1
                             : encoding == WavEncoding::Pcm16 ? 2
                                                              : 4;
  const auto dataBytes = static_cast<std::uint32_t>(frames * channels * bytesPerSample);
  std::vector<std::byte> out;
  auto put = [&out](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) out.push_back(static_cast<std::byte>((value >> (8 * i)) & 0xFF));
  };
  auto tag = [&out](const char* text) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::byte>(text[i]));
  };
  tag("RIFF");
  put(36 + dataBytes, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(encoding == WavEncoding::Float32 ? 3 : 1, 2);
  put(static_cast<std::uint32_t>(channels), 2);
  put(static_cast<std::uint32_t>(rate), 4);
  put(static_cast<std::uint32_t>(rate * channels * bytesPerSample), 4);
  put(static_cast<std::uint32_t>(channels * bytesPerSample), 2);
  put(static_cast<std::uint32_t>(bytesPerSample * 8), 2);
  tag("data");
  put(dataBytes, 4);
  for (int frame = 0; frame < frames; ++frame) {
    for (double level : levels) {
      switch (encoding) {
        case WavEncoding::Pcm8:
          put(static_cast<std::uint32_t>(128 + static_cast<int>(level * 128)), 1);
          break;
        case WavEncoding::Pcm16:
          put(static_cast<std::uint32_t>(static_cast<std::int16_t>(level * 32768)), 2);
          break;
        case WavEncoding::Float32: {
          const auto sample = static_cast<float>(level);
          std::uint32_t bits = 0;
          std::memcpy(&bits, &sample, sizeof bits);
          put(bits, 4);
          break;
        }
      }
    }
  }
  return out;
}

// A stereo clip with the same value in every sample.
inline std::shared_ptr<const AudioClip> ConstantClip(std::int64_t frames, float value,
                                                     std::string name = "constant") {
  return AudioClip::FromSamples(std::move(name),
                                std::vector<float>(static_cast<std::size_t>(frames) * 2, value));
}

// A stereo clip whose frame i holds i / frames on the left and -i / frames on the right, so any
// sample of the output tells which frame of the clip it came from.
inline std::shared_ptr<const AudioClip> RampClip(std::int64_t frames) {
  std::vector<float> samples;
  for (std::int64_t i = 0; i < frames; ++i) {
    const float value = static_cast<float>(i) / static_cast<float>(frames);
    samples.push_back(value);
    samples.push_back(-value);
  }
  return AudioClip::FromSamples("ramp", std::move(samples));
}

}  // namespace engine::test
