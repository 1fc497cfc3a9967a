/*
 * Turns WAV or Ogg Vorbis bytes into shared clips, or into an error text when that fails. Both
 * Load overloads read a file and go through Decoded to Decode, which picks the codec from the
 * first bytes and passes the samples to FromSamples. Open tries the WAV header first and, for a
 * long clip, keeps the path and layout in place of samples; everything else falls back to Load.
 * OpenStream later uses that stored path and layout.
 */
#include "engine/audio/audio_clip.h"

#include <cstring>

#include "engine/audio/clip_decoding.h"
#include "engine/audio/clip_stream.h"
#include "engine/io/asset_catalogue.h"
#include "engine/io/text_file.h"

namespace engine {
namespace {

// Far above any clip we ship, far below what would hurt a phone.
constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;

// The size test must come first, as it keeps memcmp inside short or empty input: "WAVE" at offset
// 8 needs 12 bytes.
bool StartsWith(std::span<const std::byte> bytes, std::size_t offset, const char* magic) {
  const std::size_t length = std::strlen(magic);
  return bytes.size() >= offset + length && std::memcmp(bytes.data() + offset, magic, length) == 0;
}

ClipLoadResult Failure(const std::string& name, const std::string& why) {
  return ClipLoadResult{nullptr, "cannot decode clip '" + name + "': " + why};
}

ClipLoadResult Decoded(std::string name, const std::filesystem::path& file,
                       const ReadResult& read) {
  if (!read.ok) return Failure(name, file.string() + ": " + read.error);
  return AudioClip::Decode(std::move(name), std::as_bytes(std::span(read.text)));
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name,
                                                        std::vector<float> samples) {
  // Integer division cuts to whole frames: 7 floats / 2 * 2 leaves 6.
  samples.resize(samples.size() / kOutputChannels * kOutputChannels);
  // The constructor is private, so std::make_shared could not call it.
  return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(samples)));
}

ClipLoadResult AudioClip::Decode(std::string name, std::span<const std::byte> bytes,
                                 double maxSeconds) {
  clip_decoding::Decoded decoded;
  if (StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WAVE")) {
    decoded = clip_decoding::DecodeWav(bytes, maxSeconds);
  } else if (StartsWith(bytes, 0, "OggS")) {
    decoded = clip_decoding::DecodeVorbis(bytes, maxSeconds);
  } else {
    return Failure(name, "neither a WAV nor an Ogg Vorbis file");
  }
  if (!decoded.error.empty()) return Failure(name, decoded.error);
  if (decoded.samples.empty()) return Failure(name, "the file holds no audio");
  return ClipLoadResult{FromSamples(std::move(name), std::move(decoded.samples)), {}};
}

ClipLoadResult AudioClip::Load(const std::filesystem::path& file) {
  // Any bytes, despite the name.
  return Decoded(file.stem().string(), file, ReadTextFile(file, kMaxFileBytes));
}

ClipLoadResult AudioClip::Load(const ClipAsset& asset) {
  return Decoded(asset.name, asset.file, ReadAsset(asset, kMaxFileBytes));
}

ClipLoadResult AudioClip::Open(const ClipAsset& asset) {
  if (const std::optional<WavLayout> layout = ReadWavLayout(asset.file)) {
    const double seconds = FramesToSeconds(layout->OutputFrames());
    // A WAV of exactly 5 s is streamed and one of 4.9 s decoded whole. One above kMaxSeconds also
    // goes to Load, since Decode applies that same limit by default.
    if (seconds >= kStreamSeconds && seconds <= kMaxSeconds)
      return ClipLoadResult{
          std::shared_ptr<const AudioClip>(new AudioClip(asset.name, asset.file, *layout)), {}};
  }
  return Load(asset);
}

std::unique_ptr<ClipStream> AudioClip::OpenStream() const {
  if (!Streamed()) return nullptr;
  return ClipStream::Open(file_, layout_);
}

}  // namespace engine
