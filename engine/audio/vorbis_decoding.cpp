// The only translation unit that compiles stb_vorbis. It comes from a system include directory,
// so the compiler treats it as a system header and our warning flags do not apply to it.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <SDL.h>
#include <stb/stb_vorbis.h>

#include <climits>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_decoding.h"

namespace engine::clip_decoding {
namespace {

struct CloseVorbis {
  void operator()(stb_vorbis* decoder) const { stb_vorbis_close(decoder); }
};

constexpr int kChunkFrames = 4096;

}  // namespace

Decoded DecodeVorbis(std::span<const std::byte> bytes) {
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return Decoded{{}, "file too large"};
  int error = 0;
  std::unique_ptr<stb_vorbis, CloseVorbis> decoder(
      stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                             static_cast<int>(bytes.size()), &error, nullptr));
  if (decoder == nullptr) {
    return Decoded{{},
                   "not a readable Ogg Vorbis file (decoder error " + std::to_string(error) + ")"};
  }
  const stb_vorbis_info info = stb_vorbis_get_info(decoder.get());
  if (info.channels <= 0 || info.sample_rate == 0 || info.sample_rate > INT_MAX) {
    return Decoded{{}, "Ogg Vorbis file with an invalid sample format"};
  }
  const int channels = info.channels;
  const int rate = static_cast<int>(info.sample_rate);
  const auto maxFrames = static_cast<std::size_t>(AudioClip::kMaxSeconds * rate);
  const std::size_t chunkSamples =
      static_cast<std::size_t>(kChunkFrames) * static_cast<std::size_t>(channels);

  std::vector<float> samples;
  std::size_t frames = 0;
  while (true) {
    if (frames > maxFrames) return Decoded{{}, "longer than the longest clip accepted"};
    samples.resize((frames * static_cast<std::size_t>(channels)) + chunkSamples);
    const int got = stb_vorbis_get_samples_float_interleaved(
        decoder.get(), channels, samples.data() + (frames * static_cast<std::size_t>(channels)),
        static_cast<int>(chunkSamples));
    if (got <= 0) break;
    frames += static_cast<std::size_t>(got);
  }
  samples.resize(frames * static_cast<std::size_t>(channels));
  if (frames == 0) return Decoded{{}, "Ogg Vorbis file without audio"};
  return ConvertToOutput(AUDIO_F32SYS, channels, rate,
                         std::as_bytes(std::span<const float>(samples)));
}

}  // namespace engine::clip_decoding
