#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_format.h"
#include "engine/audio/wav_layout.h"

namespace engine {

struct ClipAsset;
class AudioClip;
class ClipStream;

// Decoding reports failure as a value: a damaged asset must cost one missing sound, never the run.
struct ClipLoadResult {
  std::shared_ptr<const AudioClip> clip;  // null when decoding failed
  std::string error;                      // why, naming the clip; empty on success

  explicit operator bool() const { return clip != nullptr; }
};

// A sound in interleaved stereo floats at kOutputRate, with an exact length in frames. Most are
// decoded once, at load, which keeps the per-frame mix free of codec work. Long ones (music,
// calls, long voice clips) are streamed instead: only their header is read at load, and each
// voice that sounds one reads and converts its file a little at a time (see Streamed()), so
// that the phone does not hold seconds of decoded sound it may never play.
// Clips are shared and immutable: a source may still be sounding one that its owner has dropped.
class AudioClip {
 public:
  // Clips from files at least this long are streamed (when their format allows it).
  static constexpr double kStreamSeconds = 5.0;

  // Longest clip accepted from a file by default (about 230 MB decoded): a damaged header must
  // not make us allocate gigabytes. Longer music would want streaming, which we do not need.
  static constexpr double kMaxSeconds = 10.0 * 60.0;

  // Samples already in the output format (interleaved stereo at kOutputRate), for generated
  // sounds and tests. A trailing half frame is dropped.
  static std::shared_ptr<const AudioClip> FromSamples(std::string name, std::vector<float> samples);

  // WAV (anything SDL reads) or Ogg Vorbis, told apart by their first bytes, not by a file name.
  // Data that would decode to more than `maxSeconds` is refused.
  static ClipLoadResult Decode(std::string name, std::span<const std::byte> bytes,
                               double maxSeconds = kMaxSeconds);
  // Reads and decodes a file; the clip is named after the file's stem.
  static ClipLoadResult Load(const std::filesystem::path& file);
  // Reads and decodes a catalogue entry; the clip takes the entry's name.
  static ClipLoadResult Load(const ClipAsset& asset);
  // Like Load, but a plain PCM WAV file or an Ogg Vorbis file of `streamSeconds` or more
  // becomes a streamed clip, of the same length in frames as decoding it whole gives.
  static ClipLoadResult Open(const ClipAsset& asset, double streamSeconds = kStreamSeconds);

  const std::string& Name() const { return name_; }
  double Length() const { return FramesToSeconds(Frames()); }  // seconds
  std::int64_t Frames() const { return frames_; }
  // The decoded samples; empty for a streamed clip.
  std::span<const float> Samples() const { return samples_; }

  bool Streamed() const { return !file_.empty(); }
  // A reader of a streamed clip for one voice; null for a decoded clip, or when the file can
  // no longer be opened (the voice then sounds silence for the clip's length).
  std::unique_ptr<ClipStream> OpenStream() const;

 private:
  AudioClip(std::string name, std::vector<float> samples)
      : name_(std::move(name)),
        samples_(std::move(samples)),
        frames_(static_cast<std::int64_t>(samples_.size() / kOutputChannels)) {}
  // A streamed clip; for an Ogg file `layout` holds only its rate, channels and frames.
  AudioClip(std::string name, std::filesystem::path file, const WavLayout& layout, bool vorbis)
      : name_(std::move(name)),
        frames_(layout.OutputFrames()),
        file_(std::move(file)),
        layout_(layout),
        vorbis_(vorbis) {}

  std::string name_;
  std::vector<float> samples_;
  std::int64_t frames_;
  std::filesystem::path file_;  // streamed clips only
  WavLayout layout_;
  bool vorbis_ = false;
};

}  // namespace engine
