#include "engine/audio/frame_clock.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_format.h"

namespace engine {

std::int64_t FrameClock::Advance(double seconds) {
  // A step longer than this (about 660 years) is a broken clock, not a long frame.
  constexpr double kMaxFramesPerStep = 1e15;
  if (!(seconds > 0.0) || !std::isfinite(seconds)) return 0;
  const double exact = std::min(pendingFrames_ + seconds * kOutputRate, kMaxFramesPerStep);
  const double whole = std::floor(exact + kFrameTolerance);
  // A remainder within the tolerance below a frame was counted as that frame; it is not owed again.
  pendingFrames_ = std::max(0.0, exact - whole);
  return static_cast<std::int64_t>(whole);
}

}  // namespace engine
