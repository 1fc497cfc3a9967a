#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace engine {

// Where the samples of a WAV file lie and what they are, read from its header alone.
struct WavLayout {
  std::uint16_t format = 0;  // an SDL_AudioFormat
  int channels = 0;
  int rate = 0;
  std::int64_t dataOffset = 0;  // bytes from the start of the file
  std::int64_t frames = 0;      // of the file, at its own rate
  // The length in output frames, exactly as decoding the whole file gives it (SDL's resampler
  // makes floor(frames x output rate / rate) frames).
  std::int64_t OutputFrames() const;
};

// The layout of a plain PCM or float WAV file, or nothing when the file is another kind (or
// compressed) and must be decoded whole.
std::optional<WavLayout> ReadWavLayout(const std::filesystem::path& file);

}  // namespace engine
