#pragma once

#include <cstdint>

namespace engine {

// Turns steps of seconds into whole output frames, carrying the fraction of a frame left over from
// one step into the next, so that sixty steps of 1/60 s are exactly kOutputRate frames and a
// clip ends on the same step every run.
class FrameClock {
 public:
  // Frames due after `seconds` more; zero for negative, NaN or infinite steps.
  std::int64_t Advance(double seconds);

 private:
  double pendingFrames_ = 0.0;
};

}  // namespace engine
