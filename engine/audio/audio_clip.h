#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_format.h"

namespace engine {

struct ClipAsset;
class AudioClip;

// Decoding reports failure as a value: a damaged asset must cost one missing sound, never the run.
struct ClipLoadResult {
  std::shared_ptr<const AudioClip> clip;  // null when decoding failed
  std::string error;                      // why, naming the clip; empty on success

  explicit operator bool() const { return clip != nullptr; }
};

// A sound decoded once, at load, into interleaved stereo floats at kOutputRate. Decoding up front
// keeps the per-frame mix free of codec work, and gives every clip an exact length in frames.
// Clips are shared and immutable: a source may still be sounding one that its owner has dropped.
class AudioClip {
 public:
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

  const std::string& Name() const { return name_; }
  double Length() const { return FramesToSeconds(Frames()); }  // seconds
  std::int64_t Frames() const {
    return static_cast<std::int64_t>(samples_.size() / kOutputChannels);
  }
  std::span<const float> Samples() const { return samples_; }

 private:
  AudioClip(std::string name, std::vector<float> samples)
      : name_(std::move(name)), samples_(std::move(samples)) {}

  std::string name_;
  std::vector<float> samples_;
};

}  // namespace engine
