#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// Every clip is converted to this one format when it is decoded, so mixing is a plain sum with no
// resampling per frame, and a position in frames means the same thing for every clip and device.
inline constexpr int kOutputRate = 48000;
inline constexpr int kOutputChannels = 2;

// Time is kept in whole sample frames so that playback positions and the end of a clip are exact
// under a fixed-step clock. A step of 1/60 s is 800 frames; the sum of sixty such doubles is not
// exactly 1, so conversions round to the nearest frame when within this fraction of one.
inline constexpr double kFrameTolerance = 1e-6;

inline double FramesToSeconds(std::int64_t frames) {
  return static_cast<double>(frames) / kOutputRate;
}

// Seconds to frames, rounding down except within kFrameTolerance below a whole frame. Negative
// and NaN give 0 and huge values a cap (about six million years), so no caller can overflow.
inline std::int64_t SecondsToFrames(double seconds) {
  constexpr double kMaxFrames = 9.0e18 / 1000.0;
  const double frames = std::floor(seconds * kOutputRate + kFrameTolerance);
  if (!(frames > 0.0)) return 0;
  return static_cast<std::int64_t>(frames < kMaxFrames ? frames : kMaxFrames);
}

}  // namespace engine
