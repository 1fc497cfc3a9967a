#pragma once

#include <cstdint>

namespace engine {

// Sampled once per frame, so every step and routine of a frame sees the same times. Game time
// is scaled by the time scale; unscaled time serves audio and input, which run on while the
// game stands still.
class GameClock {
 public:
  // Comparisons of game times allow this much slack, so that waits made of steps that are not
  // exact binary fractions (0.05 s, 1/60 s) end on the same frame a person would expect.
  static constexpr double kTimeTolerance = 1e-6;

  void Advance(double unscaledDelta) {
    unscaledDelta_ = unscaledDelta < 0.0 ? 0.0 : unscaledDelta;
    delta_ = unscaledDelta_ * timeScale_;
    unscaledTime_ += unscaledDelta_;
    time_ += delta_;
    ++frame_;
  }

  double DeltaTime() const { return delta_; }
  double Time() const { return time_; }
  double UnscaledDeltaTime() const { return unscaledDelta_; }
  double UnscaledTime() const { return unscaledTime_; }
  std::uint64_t FrameCount() const { return frame_; }

  double TimeScale() const { return timeScale_; }
  void SetTimeScale(double scale) { timeScale_ = scale < 0.0 ? 0.0 : scale; }

  static bool Reached(double now, double target) { return now + kTimeTolerance >= target; }

 private:
  double delta_ = 0.0;
  double time_ = 0.0;
  double unscaledDelta_ = 0.0;
  double unscaledTime_ = 0.0;
  double timeScale_ = 1.0;
  std::uint64_t frame_ = 0;
};

}  // namespace engine
