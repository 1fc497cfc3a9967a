/*
 * Turns raw PCM samples into interleaved floats at the output rate and channel count. The WAV and
 * Vorbis decoders both end here, passing on the bytes they decoded. The input is checked first,
 * then SDL converts it within one buffer, which is cut to the converted length. The two text
 * helpers let a decoder refuse a clip from its header, before decoding all of it; an empty string
 * means no objection.
 */
#include <SDL.h>

#include <climits>
#include <cstring>

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_decoding.h"

namespace engine::clip_decoding {
namespace {

Decoded Failure(std::string error) {
  return Decoded{{}, std::move(error)};
}

}  // namespace

// SDL_AudioCVT rather than SDL_AudioStream: converting the whole clip in one call keeps its exact
// length, where a stream loses the tail that its resampler still holds when flushed.
Decoded ConvertToOutput(SDL_AudioFormat format, int channels, int rate,
                        std::span<const std::byte> data, double maxSeconds) {
  if (std::string problem = ChannelsProblem(channels); !problem.empty()) return Failure(problem);
  if (rate < kMinRate || rate > kMaxRate) return Failure("unsupported sample rate");
  const std::size_t frameBytes =
      static_cast<std::size_t>(SDL_AUDIO_BITSIZE(format) / 8) * static_cast<std::size_t>(channels);
  // A format of fewer than 8 bits gives zero here, and the next line divides by it.
  if (frameBytes == 0) return Failure("invalid sample format");
  // Bytes after the last whole frame are dropped: 10 bytes of 16-bit stereo, at 4 bytes a frame,
  // leave 8.
  const std::size_t usable = data.size() / frameBytes * frameBytes;
  const double seconds = static_cast<double>(usable / frameBytes) / rate;
  if (seconds > maxSeconds) return Failure("longer than the longest clip accepted");
  if (usable == 0) return Decoded{};

  SDL_AudioCVT cvt;
  const int built = SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate,
                                      AUDIO_F32SYS, kOutputChannels, kOutputRate);
  if (built < 0) return Failure(std::string("cannot convert: ") + SDL_GetError());
  // len_mult allows for the largest size the data reaches on its way through the conversion, which
  // can exceed the final size.
  const std::size_t bufferBytes = usable * static_cast<std::size_t>(cvt.len_mult);
  if (usable > static_cast<std::size_t>(INT_MAX) ||
      bufferBytes > static_cast<std::size_t>(INT_MAX)) {
    return Failure("longer than the longest clip accepted");
  }
  // Floats, so the buffer SDL converts in place is aligned for the result.
  std::vector<float> samples((bufferBytes + sizeof(float) - 1) / sizeof(float));
  std::memcpy(samples.data(), data.data(), usable);
  if (built == 1) {
    cvt.buf = reinterpret_cast<Uint8*>(samples.data());
    cvt.len = static_cast<int>(usable);
    if (SDL_ConvertAudio(&cvt) != 0)
      return Failure(std::string("cannot convert: ") + SDL_GetError());
    // len_cvt counts bytes, not samples, and may fall short of the buffer; the unused end goes
    // here.
    samples.resize(static_cast<std::size_t>(cvt.len_cvt) / sizeof(float));
  } else {
    samples.resize(usable / sizeof(float));  // already the output format
  }
  samples.resize(samples.size() / kOutputChannels * kOutputChannels);
  return Decoded{std::move(samples), {}};
}

std::string ChannelsProblem(int channels) {
  if (channels >= 1 && channels <= kMaxChannels) return {};
  if (channels <= 0) return "invalid channel count";
  return "it has " + std::to_string(channels) + " channels, and the game plays 1 to " +
         std::to_string(kMaxChannels);
}

// A negative length, which ReadWavHeader gives when it is unknown, passes; ConvertToOutput then
// measures the decoded data.
std::string LengthProblem(double seconds, double maxSeconds) {
  if (seconds <= maxSeconds) return {};
  // Fractions are cut off: 125.9 gives "2 min 5 s".
  const auto minutes = [](double value) {
    const auto whole = static_cast<long long>(value);
    return std::to_string(whole / 60) + " min " + std::to_string(whole % 60) + " s";
  };
  return "it lasts " + minutes(seconds) + " by its header, and a clip may last at most " +
         minutes(maxSeconds);
}

}  // namespace engine::clip_decoding
