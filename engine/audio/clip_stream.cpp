/*
 * Plays long clips without holding their decoded sound: ReadWavLayout finds where a WAV file's
 * samples lie, and a ClipStream then turns file frames into output frames on request. Read works
 * out which file frames an output position falls between and asks FileFrame for them; FileFrame
 * serves them from a small buffer and has Load refill it through the virtual Decode. WavStream
 * implements Decode by reading and converting raw samples from disk, VorbisStream by passing the
 * call to a VorbisReader. Each stream keeps its own buffer and file position, so voices that play
 * the same clip need a stream each.
 */
#include "engine/audio/clip_stream.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "engine/audio/audio_format.h"
#include "engine/audio/clip_decoding.h"
#include "engine/io/text_file.h"

namespace engine {
namespace {

// File frames read at a time: about a tenth of a second.
constexpr std::int64_t kChunkFrames = 4096;
constexpr float kSilence[kOutputChannels] = {0.0f, 0.0f};
// As for a clip decoded whole.
constexpr std::size_t kMaxVorbisBytes = std::size_t{256} << 20;

// Assembled byte by byte, so the result is the same on a host of either byte order. Each byte is
// widened to unsigned before its shift, since a top byte of 128 or more shifted by 24 would
// overflow a signed int.
std::uint32_t Little32(const unsigned char* at) {
  return std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 |
         std::uint32_t{at[3]} << 24;
}
std::uint16_t Little16(const unsigned char* at) {
  return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

// Tag 1 is integer PCM and tag 3 is IEEE float. Any other pairing, such as 24-bit PCM, gives
// nothing, and ReadWavLayout then reports no layout.
std::optional<std::uint16_t> FormatOf(std::uint16_t tag, std::uint16_t bits) {
  if (tag == 1 && bits == 8) return AUDIO_U8;
  if (tag == 1 && bits == 16) return AUDIO_S16LSB;
  if (tag == 1 && bits == 32) return AUDIO_S32LSB;
  if (tag == 3 && bits == 32) return AUDIO_F32LSB;
  return std::nullopt;
}

int BytesPerSample(std::uint16_t format) {
  return SDL_AUDIO_BITSIZE(format) / 8;
}

// One sample of the file as SDL converts it: -1..1.
float SampleAt(const unsigned char* at, std::uint16_t format) {
  switch (format) {
    case AUDIO_U8:
      // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -1, 128 becomes 0 and 255
      // about 0.992.
      return (static_cast<float>(at[0]) - 128.0f) / 128.0f;
    case AUDIO_S16LSB:
      return static_cast<float>(static_cast<std::int16_t>(Little16(at))) / 32768.0f;
    case AUDIO_S32LSB:
      // Divided as a double, because a float cannot hold every 32-bit integer exactly; only the
      // result is rounded.
      return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(Little32(at))) /
                                2147483648.0);
    default: {
      const std::uint32_t bits = Little32(at);
      float value = 0.0f;
      std::memcpy(&value, &bits, sizeof value);
      return value;
    }
  }
}

}  // namespace

// The fraction is cut off, not rounded. A file at half the output rate with 1000 frames gives
// 2000.
std::int64_t WavLayout::OutputFrames() const {
  if (rate == kOutputRate) return frames;
  // As SDL's resampler counts them when the whole clip is converted at once.
  return static_cast<std::int64_t>(static_cast<double>(frames) *
                                   (static_cast<double>(kOutputRate) / static_cast<double>(rate)));
}

// Walks the RIFF chunks until the data chunk, reading headers but no samples. Every failure inside
// the walk leaves by break, so the file is closed on the one path out and `found` stays empty.
std::optional<WavLayout> ReadWavLayout(const std::filesystem::path& file) {
  SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
  if (!in) return std::nullopt;
  const Sint64 size = SDL_RWsize(in);
  std::optional<WavLayout> found;
  unsigned char riff[12];
  if (size >= 12 && SDL_RWread(in, riff, 1, 12) == 12 && std::memcmp(riff, "RIFF", 4) == 0 &&
      std::memcmp(riff + 8, "WAVE", 4) == 0) {
    WavLayout layout;
    bool haveFormat = false;
    std::int64_t at = 12;
    unsigned char header[8];
    while (at + 8 <= size && SDL_RWseek(in, at, RW_SEEK_SET) == at &&
           SDL_RWread(in, header, 1, 8) == 8) {
      // Kept in 64 bits, so a length near 4 GiB neither turns negative nor overflows when added to
      // `at`.
      const std::int64_t length = Little32(header + 4);
      at += 8;
      if (std::memcmp(header, "fmt ", 4) == 0 && length >= 16) {
        unsigned char fmt[16];
        if (SDL_RWread(in, fmt, 1, 16) != 16) break;
        const std::optional<std::uint16_t> format = FormatOf(Little16(fmt), Little16(fmt + 14));
        if (!format) break;
        layout.format = *format;
        layout.channels = Little16(fmt + 2);
        layout.rate = static_cast<int>(Little32(fmt + 4));
        haveFormat = layout.channels > 0 && layout.channels <= clip_decoding::kMaxChannels &&
                     layout.rate >= clip_decoding::kMinRate &&
                     layout.rate <= clip_decoding::kMaxRate;
        if (!haveFormat) break;
      } else if (std::memcmp(header, "data", 4) == 0) {
        // A data chunk must fit in the file, as when decoding whole.
        if (!haveFormat || length > size - at) break;
        layout.dataOffset = at;
        // Whole frames only: 10 bytes of 16-bit stereo, at 4 bytes a frame, make 2 frames.
        layout.frames = length / (BytesPerSample(layout.format) * layout.channels);
        if (layout.frames > 0) found = layout;
        break;
      }
      // Chunks are padded to an even size, so a length of 5 moves on by 6. `at` is absolute, so it
      // does not matter how much of the chunk was read.
      at += length + (length & 1);
    }
  }
  SDL_RWclose(in);
  return found;
}

namespace {

// A PCM or float WAV file, read from disk as it plays.
class WavStream final : public ClipStream {
 public:
  // Takes over `file`, which the destructor closes.
  WavStream(SDL_RWops* file, const WavLayout& layout)
      : ClipStream(layout.rate, layout.frames), file_(file), layout_(layout) {}
  ~WavStream() override { SDL_RWclose(file_); }

 protected:
  std::int64_t Decode(std::int64_t first, float* stereo, std::int64_t count) override {
    const int sampleBytes = BytesPerSample(layout_.format);
    const std::int64_t frameBytes = sampleBytes * layout_.channels;
    raw_.resize(static_cast<std::size_t>(count * frameBytes));
    // Reads that follow one another need no seek; only a jump, or the first read, does.
    if (readPosition_ != first)
      SDL_RWseek(file_, layout_.dataOffset + first * frameBytes, RW_SEEK_SET);
    const std::size_t got = count > 0 ? SDL_RWread(file_, raw_.data(), 1, raw_.size()) : 0;
    if (got < raw_.size())
      std::fill(raw_.begin() + static_cast<std::ptrdiff_t>(got), raw_.end(), 0);
    readPosition_ = first + count;
    const bool mono = layout_.channels == 1;
    for (std::int64_t i = 0; i < count; ++i) {
      const unsigned char* at = raw_.data() + i * frameBytes;
      const float left = SampleAt(at, layout_.format);
      stereo[i * 2] = left;
      stereo[i * 2 + 1] = mono ? left : SampleAt(at + sampleBytes, layout_.format);
    }
    return count;
  }

 private:
  SDL_RWops* file_;
  WavLayout layout_;
  std::vector<unsigned char> raw_;
  std::int64_t readPosition_ = -1;  // the file frame the file is at; -1: not in the data
};

class VorbisStream final : public ClipStream {
 public:
  // The base is initialised before reader_, so the rate and length are taken before the reader is
  // moved away.
  explicit VorbisStream(std::unique_ptr<clip_decoding::VorbisReader> reader)
      : ClipStream(reader->Rate(), reader->Frames()), reader_(std::move(reader)) {}

 protected:
  std::int64_t Decode(std::int64_t first, float* stereo, std::int64_t count) override {
    return reader_->Read(first, stereo, count);
  }

 private:
  std::unique_ptr<clip_decoding::VorbisReader> reader_;
};

}  // namespace

// Null when the file cannot be opened. The header is not parsed again, so `layout` must come from
// this same file.
std::unique_ptr<ClipStream> ClipStream::Open(const std::filesystem::path& file,
                                             const WavLayout& layout) {
  SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
  if (!in) return nullptr;
  return std::make_unique<WavStream>(in, layout);
}

std::unique_ptr<ClipStream> ClipStream::OpenVorbis(const std::filesystem::path& file) {
  const ReadResult read = ReadTextFile(file, kMaxVorbisBytes);  // any bytes, despite the name
  if (!read.ok) return nullptr;
  const auto bytes = std::as_bytes(std::span(read.text));
  std::string error;
  std::unique_ptr<clip_decoding::VorbisReader> reader =
      clip_decoding::VorbisReader::Open({bytes.begin(), bytes.end()}, error);
  if (!reader) return nullptr;
  return std::make_unique<VorbisStream>(std::move(reader));
}

ClipStream::~ClipStream() = default;

void ClipStream::Load(std::int64_t first) {
  // Shortened at the end of the file: with 10000 file frames, a load from 8192 holds 1808.
  count_ = std::clamp<std::int64_t>(fileFrames_ - first, 0, kChunkFrames);
  first_ = first;
  frames_.resize(static_cast<std::size_t>(count_ * kOutputChannels));
  const std::int64_t got = count_ > 0 ? Decode(first, frames_.data(), count_) : 0;
  // A short decode leaves zeros behind it while count_ stays whole, so those frames count as
  // buffered and are not decoded again.
  std::fill(frames_.begin() + static_cast<std::ptrdiff_t>(std::max<std::int64_t>(got, 0) * 2),
            frames_.end(), 0.0f);
}

// The pointer holds only until the next call, which may refill the buffer. Frames outside the file
// give silence, so the last frame can still be interpolated towards something.
const float* ClipStream::FileFrame(std::int64_t frame) {
  if (frame < 0 || frame >= fileFrames_) return kSilence;
  if (frame < first_ || frame >= first_ + count_) Load(frame);
  return frames_.data() + (frame - first_) * kOutputChannels;
}

void ClipStream::Read(std::int64_t position, float* out, std::int64_t frames) {
  const auto rate = static_cast<std::int64_t>(rate_);
  for (std::int64_t k = 0; k < frames; ++k) {
    // Whole-number arithmetic keeps the position exact. At half the output rate, output frame 3
    // lies at file frame 1 with t = 0.5, midway between frames 1 and 2; at the output rate t is
    // always 0 and samples are copied unchanged.
    const std::int64_t numerator = (position + k) * rate;
    const std::int64_t frame = numerator / kOutputRate;
    const float t = static_cast<float>(numerator % kOutputRate) / static_cast<float>(kOutputRate);
    const float* a = FileFrame(frame);
    float* target = out + k * kOutputChannels;
    if (t == 0.0f) {
      target[0] = a[0];
      target[1] = a[1];
      continue;
    }
    const float a0 = a[0];
    const float a1 = a[1];
    const float* b = FileFrame(frame + 1);  // may reload the buffer: `a` is read already
    target[0] = a0 + (b[0] - a0) * t;
    target[1] = a1 + (b[1] - a1) * t;
  }
}

}  // namespace engine
