// The only translation unit that compiles stb_vorbis. It comes from a system include directory,
// so the compiler treats it as a system header and our warning flags do not apply to it.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <SDL.h>
#include <stb/stb_vorbis.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "engine/audio/clip_decoding.h"

namespace engine::clip_decoding {
namespace {

// Lets unique_ptr close the decoder on every return path, early failures included.
struct CloseVorbis {
  void operator()(stb_vorbis* decoder) const { stb_vorbis_close(decoder); }
};

constexpr std::size_t kChunkFrames = 4096;
// Files from common encoders need about 250 KB for setup and per-packet scratch (stereo).
constexpr int kArenaBytes = 4 << 20;

Decoded Failure(std::string error) {
  return Decoded{{}, std::move(error)};
}

}  // namespace

// The decoder reads from bytes and lives in arena, so it is declared last: members are destroyed
// in reverse order, which closes it before its memory goes.
struct VorbisReader::State {
  std::vector<std::byte> bytes;
  std::unique_ptr<char[]> arena;
  std::unique_ptr<stb_vorbis, CloseVorbis> decoder;
};

VorbisReader::VorbisReader(std::unique_ptr<State> state) : state_(std::move(state)) {}
// Defaulted here because destroying the unique_ptr needs the complete State.
VorbisReader::~VorbisReader() = default;

std::unique_ptr<VorbisReader> VorbisReader::Open(std::vector<std::byte> bytes, std::string& error) {
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    error = "file too large";
    return nullptr;
  }
  if (std::string unsound = CheckVorbisComments(bytes); !unsound.empty()) {
    error = "not a readable Ogg Vorbis file: " + unsound;
    return nullptr;
  }
  auto state = std::make_unique<State>();
  state->bytes = std::move(bytes);
  state->arena = std::unique_ptr<char[]>(new char[kArenaBytes]);  // left unfilled: the decoder writes first
  const stb_vorbis_alloc alloc{state->arena.get(), kArenaBytes};
  int code = 0;
  state->decoder.reset(
      stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(state->bytes.data()),
                             static_cast<int>(state->bytes.size()), &code, &alloc));
  if (!state->decoder) {
    error = "not a readable Ogg Vorbis file (decoder error " + std::to_string(code) + ")";
    return nullptr;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(state->decoder.get());
  const unsigned length = stb_vorbis_stream_length_in_samples(state->decoder.get());
  if (info.channels <= 0 || info.sample_rate < static_cast<unsigned>(kMinRate) ||
      info.sample_rate > static_cast<unsigned>(kMaxRate) || length == 0) {
    error = "not a readable Ogg Vorbis file (no usable stream)";
    return nullptr;
  }
  if (std::string problem = ChannelsProblem(info.channels); !problem.empty()) {
    error = problem;
    return nullptr;
  }
  std::unique_ptr<VorbisReader> reader(new VorbisReader(std::move(state)));
  reader->channels_ = info.channels;
  reader->rate_ = static_cast<int>(info.sample_rate);
  reader->frames_ = static_cast<std::int64_t>(length);
  return reader;
}

// Returns the frames actually written, fewer than count at the end of the stream or when decoding
// stops, and 0 when the seek fails. The caller provides room for count * 2 floats and a
// non-negative first. Reading on from where the last call ended skips the seek.
std::int64_t VorbisReader::Read(std::int64_t first, float* stereo, std::int64_t count) {
  stb_vorbis* decoder = state_->decoder.get();
  if (first != position_) {
    if (!stb_vorbis_seek(decoder, static_cast<unsigned>(first))) return 0;
    position_ = first;
  }
  const auto channels = static_cast<std::size_t>(channels_);
  scratch_.resize(static_cast<std::size_t>(count) * channels);
  std::int64_t done = 0;
  while (done < count) {
    // The last argument counts floats while the result counts frames per channel: 1000 missing
    // stereo frames are requested as 2000 floats. One call may return less than asked, hence the
    // loop.
    const int got = stb_vorbis_get_samples_float_interleaved(
        decoder, channels_, scratch_.data() + static_cast<std::size_t>(done) * channels,
        static_cast<int>(static_cast<std::size_t>(count - done) * channels));
    if (got <= 0) break;
    done += got;
  }
  for (std::int64_t i = 0; i < done; ++i) {
    const float* in = scratch_.data() + static_cast<std::size_t>(i) * channels;
    stereo[i * 2] = in[0];
    // Mono is copied to both sides; channels beyond the second are dropped.
    stereo[i * 2 + 1] = channels_ == 1 ? in[0] : in[1];
  }
  // Follows the decoder by what it really delivered, so a short read does not make the next
  // comparison with first go wrong.
  position_ += done;
  return done;
}

Decoded DecodeVorbis(std::span<const std::byte> bytes, double maxSeconds) {
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return Failure("file too large");
  if (std::string unsound = CheckVorbisComments(bytes); !unsound.empty()) {
    return Failure("not a readable Ogg Vorbis file: " + unsound);
  }
  // All of the decoder's memory comes from this arena. A damaged setup header can ask for
  // codebooks of millions of entries, which take seconds to build; within a bounded arena the
  // decoder fails at once for want of memory instead.
  const auto arena = std::unique_ptr<char[]>(new char[kArenaBytes]);  // left unfilled: the decoder writes first
  const stb_vorbis_alloc alloc{arena.get(), kArenaBytes};
  int error = 0;
  const std::unique_ptr<stb_vorbis, CloseVorbis> decoder(
      stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                             static_cast<int>(bytes.size()), &error, &alloc));
  if (decoder == nullptr) {
    return Failure("not a readable Ogg Vorbis file (decoder error " + std::to_string(error) + ")");
  }
  const stb_vorbis_info info = stb_vorbis_get_info(decoder.get());
  if (std::string problem = ChannelsProblem(info.channels); !problem.empty())
    return Failure(problem);
  if (info.sample_rate < static_cast<unsigned>(kMinRate) ||
      info.sample_rate > static_cast<unsigned>(kMaxRate)) {
    return Failure("unsupported sample rate");
  }
  // The length the last page gives, before anything is decoded; the decoded length is checked
  // again below, since a damaged last page may give less.
  const double claimed = static_cast<double>(stb_vorbis_stream_length_in_samples(decoder.get())) /
                         static_cast<double>(info.sample_rate);
  if (std::string problem = LengthProblem(claimed, maxSeconds); !problem.empty())
    return Failure(problem);
  const auto channels = static_cast<std::size_t>(info.channels);
  const int rate = static_cast<int>(info.sample_rate);
  const auto maxFrames = static_cast<std::size_t>(std::max(0.0, maxSeconds) * rate);

  std::vector<float> samples;
  std::size_t frames = 0;
  while (true) {
    if (frames > maxFrames) return Failure("longer than the longest clip accepted");
    samples.resize((frames + kChunkFrames) * channels);
    const int got = stb_vorbis_get_samples_float_interleaved(
        decoder.get(), info.channels, samples.data() + frames * channels,
        static_cast<int>(kChunkFrames * channels));
    if (got <= 0) break;
    frames += static_cast<std::size_t>(got);
  }
  samples.resize(frames * channels);
  if (frames == 0) return Failure("Ogg Vorbis file without audio");
  return ConvertToOutput(AUDIO_F32SYS, info.channels, rate,
                         std::as_bytes(std::span<const float>(samples)), maxSeconds);
}

}  // namespace engine::clip_decoding
