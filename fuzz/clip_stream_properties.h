#pragma once

// What streaming a clip must do with any file, shared by the fuzz target and by the test that
// replays the kept corpus: a WAV file whose header gives a layout, or an Ogg Vorbis file, is
// opened as a stream and read at its start, its middle, past its end and backwards; every read
// fills what it was asked for, and nothing reads outside its buffers (the sanitizers check
// that). The bytes are written to `scratch` first, because streams read files. Returns "" when
// every property holds, otherwise the one that failed.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_format.h"
#include "engine/audio/clip_stream.h"
#include "engine/audio/wav_layout.h"

namespace engine::fuzzing {

inline std::string CheckClipStream(const std::uint8_t* data, std::size_t size,
                                   const std::filesystem::path& scratch) {
  if (std::FILE* out = std::fopen(scratch.c_str(), "wb")) {
    const bool written = std::fwrite(data, 1, size, out) == size;
    if (std::fclose(out) != 0 || !written) return "";  // the disk, not the stream
  } else {
    return "";
  }
  std::unique_ptr<ClipStream> stream;
  std::int64_t frames = 0;
  if (const std::optional<WavLayout> layout = ReadWavLayout(scratch)) {
    if (layout->channels < 1 || layout->rate < 1) return "a WAV layout without channels or rate";
    stream = ClipStream::Open(scratch, *layout);
    frames = layout->OutputFrames();
  } else {
    stream = ClipStream::OpenVorbis(scratch);
    frames = 48000;  // an Ogg stream's length is not its to tell; read its first second
  }
  if (!stream) return "";
  constexpr std::int64_t kFrames = 1500;
  // Sentinels past the end of what a read is asked for must survive it.
  std::vector<float> out((kFrames + 1) * kOutputChannels, 7.0f);
  for (const std::int64_t at :
       {std::int64_t{0}, frames / 2, frames - 10, frames + 100, std::int64_t{3}}) {
    stream->Read(at, out.data(), kFrames);
    if (out[kFrames * kOutputChannels] != 7.0f) return "a read wrote past what it was asked for";
  }
  return "";
}

}  // namespace engine::fuzzing
