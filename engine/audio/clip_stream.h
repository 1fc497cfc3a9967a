#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/wav_layout.h"

struct SDL_RWops;

namespace engine {

// One reader of a streamed clip: the file's samples converted to the output format a little
// at a time, for one voice. Output frame k is the file's sound at k / kOutputRate seconds,
// interpolated linearly between the file's frames, mono sent to both sides; the positions are
// exact fractions, so a read continues where the last one ended without drifting and a read
// elsewhere needs no warm-up. Output past the end of the file's samples is silence.
class ClipStream {
 public:
  static std::unique_ptr<ClipStream> Open(const std::filesystem::path& file,
                                          const WavLayout& layout);
  ~ClipStream();
  ClipStream(const ClipStream&) = delete;
  ClipStream& operator=(const ClipStream&) = delete;

  // Writes `frames` interleaved stereo frames starting at output frame `position` into `out`.
  void Read(std::int64_t position, float* out, std::int64_t frames);

 private:
  ClipStream(SDL_RWops* file, const WavLayout& layout) : file_(file), layout_(layout) {}
  // File frame `frame` as a stereo pair, reading the file when it is not in the buffer.
  const float* FileFrame(std::int64_t frame);
  void Load(std::int64_t first);

  SDL_RWops* file_;
  WavLayout layout_;
  std::vector<unsigned char> raw_;
  std::vector<float> frames_;       // stereo, file frames from `first_`
  std::int64_t first_ = -1;         // the file frame frames_ starts with
  std::int64_t count_ = 0;          // file frames in frames_
  std::int64_t readPosition_ = -1;  // the file frame the file is at; -1: not in the data
};

}  // namespace engine
