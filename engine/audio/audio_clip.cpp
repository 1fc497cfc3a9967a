/*
 * Turns WAV or Ogg Vorbis data into clips, either decoded whole or left on disk to be read by each
 * voice. Both Load overloads read the file and hand its bytes to Decode, which picks the decoder
 * from the content. Open first tries to learn the length without decoding, and ends in the same
 * Decode when the clip is not to be streamed. OpenStream later uses the path and layout that Open
 * stored in the clip.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/clip_decoding.h"
#include "engine/audio/clip_stream.h"
#include "engine/io/asset_catalogue.h"
#include "engine/io/text_file.h"

namespace engine {
namespace {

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
  // Integer division rounds down to whole frames: 5 samples give 5 / 2 * 2 = 4, so the length in
  // frames matches the samples kept.
  samples.resize(samples.size() / kOutputChannels * kOutputChannels);
  return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(samples)));
}

ClipLoadResult AudioClip::Decode(std::string name, std::span<const std::byte> bytes,
                                 double maxSeconds) {
  clip_decoding::Decoded decoded;
  if (clip_decoding::IsWav(bytes)) {
    decoded = clip_decoding::DecodeWav(bytes, maxSeconds);
  } else if (clip_decoding::IsOgg(bytes)) {
    decoded = clip_decoding::DecodeVorbis(bytes, maxSeconds);
  } else {
    return Failure(name, "neither a WAV nor an Ogg Vorbis file");
  }
  // The decoder's own reason comes first; the general message below is for a decode that reported
  // no error yet gave no samples.
  if (!decoded.error.empty()) return Failure(name, decoded.error);
  if (decoded.samples.empty()) return Failure(name, "the file holds no audio");
  return ClipLoadResult{FromSamples(std::move(name), std::move(decoded.samples)), {}};
}

ClipLoadResult AudioClip::Load(const std::filesystem::path& file) {
  // Any bytes, despite the name.
  return Decoded(file.stem().string(), file, ReadTextFile(file, clip_decoding::kMaxFileBytes));
}

ClipLoadResult AudioClip::Load(const ClipAsset& asset) {
  return Decoded(asset.name, asset.file, ReadAsset(asset, clip_decoding::kMaxFileBytes));
}

ClipLoadResult AudioClip::Open(const ClipAsset& asset, double streamSeconds) {
  // Both bounds are inclusive: with the default of 5 seconds, a clip of exactly 5 streams and one
  // of 4.9 is decoded.
  auto streamable = [streamSeconds](const WavLayout& layout) {
    const double seconds = FramesToSeconds(layout.OutputFrames());
    return seconds >= streamSeconds && seconds <= kMaxSeconds;
  };
  // No layout is not yet a failure: the file may be Ogg, or a WAV that Decode can still read.
  if (const std::optional<WavLayout> layout = ReadWavLayout(asset.file)) {
    if (streamable(*layout))
      return ClipLoadResult{
          std::shared_ptr<const AudioClip>(new AudioClip(asset.name, asset.file, *layout, false)),
          {}};
    return Load(asset);
  }
  const ReadResult read = ReadTextFile(asset.file, clip_decoding::kMaxFileBytes);
  if (!read.ok) return Failure(asset.name, asset.file.string() + ": " + read.error);
  const auto bytes = std::as_bytes(std::span(read.text));
  if (clip_decoding::IsOgg(bytes)) {
    // Only the headers and the last page are read to learn the length; each voice that plays
    // it decodes the file as it goes.
    std::string unused;
    // The reason for a failed open is dropped, since Decode below then tries the same bytes and
    // reports its own error.
    if (const auto reader =
            clip_decoding::VorbisReader::Open({bytes.begin(), bytes.end()}, unused)) {
      WavLayout layout;
      layout.channels = reader->Channels();
      layout.rate = reader->Rate();
      layout.frames = reader->Frames();
      if (streamable(layout))
        return ClipLoadResult{
            std::shared_ptr<const AudioClip>(new AudioClip(asset.name, asset.file, layout, true)),
            {}};
    }
  }
  return Decode(asset.name, bytes);
}

std::unique_ptr<ClipStream> AudioClip::OpenStream() const {
  if (!Streamed()) return nullptr;
  return vorbis_ ? ClipStream::OpenVorbis(file_) : ClipStream::Open(file_, layout_);
}

}  // namespace engine
