#pragma once

// Internal to the audio layer: the codecs behind AudioClip::Decode.

#include <SDL_audio.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine::clip_decoding {

// The most of a clip file read whole: far above any clip we ship, far below what would hurt a
// phone.
inline constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;

// Whether `magic` stands in `bytes` at `offset`.
inline bool HasMagic(std::span<const std::byte> bytes, std::size_t offset, const char* magic) {
  const std::size_t length = std::strlen(magic);
  return bytes.size() >= offset + length && std::memcmp(bytes.data() + offset, magic, length) == 0;
}
inline bool IsWav(std::span<const std::byte> bytes) {
  return HasMagic(bytes, 0, "RIFF") && HasMagic(bytes, 8, "WAVE");
}
inline bool IsOgg(std::span<const std::byte> bytes) {
  return HasMagic(bytes, 0, "OggS");
}

// Interleaved stereo floats at kOutputRate, or the reason there are none.
struct Decoded {
  std::vector<float> samples;
  std::string error;  // empty on success
};

// Real recordings lie between telephone and studio rates. Outside them it is a damaged header,
// and a rate of a few hertz would turn a few bytes into minutes of output.
inline constexpr int kMinRate = 1000;
inline constexpr int kMaxRate = 384000;
// Mono to 7.1: what SDL's converter mixes down to stereo. The count is read from the header and
// checked before anything is decoded (a 16-channel file took gigabytes before it was refused).
inline constexpr int kMaxChannels = 8;

// Why a header's channel count or length is refused, or an empty text.
std::string ChannelsProblem(int channels);
std::string LengthProblem(double seconds, double maxSeconds);

// Each refuses data that would last longer than `maxSeconds`.
Decoded DecodeWav(std::span<const std::byte> bytes, double maxSeconds);
Decoded DecodeVorbis(std::span<const std::byte> bytes, double maxSeconds);

// stb_vorbis sizes its comment tables from the counts in the file without checking them against
// the packet (an int overflow leads to writes past its buffers), so the comment header is checked
// here first. Returns why the headers are unsound, or an empty text.
std::string CheckVorbisComments(std::span<const std::byte> bytes);

// An Ogg Vorbis file decoded a little at a time, for streaming: the compressed bytes are held,
// the decoded sound is not. The same checks as DecodeVorbis guard it.
class VorbisReader {
 public:
  // Null, with `error`, when the bytes are no sound Ogg Vorbis file.
  static std::unique_ptr<VorbisReader> Open(std::vector<std::byte> bytes, std::string& error);
  ~VorbisReader();
  VorbisReader(const VorbisReader&) = delete;
  VorbisReader& operator=(const VorbisReader&) = delete;

  int Channels() const { return channels_; }
  int Rate() const { return rate_; }
  std::int64_t Frames() const { return frames_; }  // the file's, at its own rate
  // Up to `count` of the file's frames from frame `first`, as stereo pairs (mono on both sides,
  // the first two channels of more); returns how many there were.
  std::int64_t Read(std::int64_t first, float* stereo, std::int64_t count);

 private:
  struct State;
  explicit VorbisReader(std::unique_ptr<State> state);

  std::unique_ptr<State> state_;
  int channels_ = 0;
  int rate_ = 0;
  std::int64_t frames_ = 0;
  std::int64_t position_ = 0;  // the frame the decoder is at
  std::vector<float> scratch_;
};

// Converts interleaved samples in any SDL format, channel count and rate to the output format.
Decoded ConvertToOutput(SDL_AudioFormat format, int channels, int rate,
                        std::span<const std::byte> data, double maxSeconds);

}  // namespace engine::clip_decoding
