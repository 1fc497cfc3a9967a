#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/wav_layout.h"

namespace engine {

namespace clip_decoding {
class VorbisReader;
}

// One reader of a streamed clip: the file's samples converted to the output format a little
// at a time, for one voice. Output frame k is the file's sound at k / kOutputRate seconds,
// interpolated linearly between the file's frames, mono sent to both sides; the positions are
// exact fractions, so a read continues where the last one ended without drifting and a read
// elsewhere needs no warm-up. Output past the end of the file's samples is silence.
// A PCM WAV file is read from disk as it plays; an Ogg Vorbis file is held compressed and
// decoded as it plays.
class ClipStream {
 public:
  static std::unique_ptr<ClipStream> Open(const std::filesystem::path& file,
                                          const WavLayout& layout);
  // Null when the file can no longer be read or decoded.
  static std::unique_ptr<ClipStream> OpenVorbis(const std::filesystem::path& file);
  virtual ~ClipStream();
  ClipStream(const ClipStream&) = delete;
  ClipStream& operator=(const ClipStream&) = delete;

  // Writes `frames` interleaved stereo frames starting at output frame `position` into `out`.
  void Read(std::int64_t position, float* out, std::int64_t frames);

 protected:
  ClipStream(int rate, std::int64_t fileFrames) : rate_(rate), fileFrames_(fileFrames) {}
  // Up to `count` file frames from `first` as stereo pairs into `stereo`; returns how many
  // it has (fewer near a damaged end: the rest is silence).
  virtual std::int64_t Decode(std::int64_t first, float* stereo, std::int64_t count) = 0;

 private:
  // File frame `frame` as a stereo pair, decoding when it is not in the buffer.
  const float* FileFrame(std::int64_t frame);
  void Load(std::int64_t first);

  int rate_;
  std::int64_t fileFrames_;
  std::vector<float> frames_;  // stereo, file frames from `first_`
  std::int64_t first_ = -1;    // the file frame frames_ starts with
  std::int64_t count_ = 0;     // file frames in frames_
};

}  // namespace engine
