#pragma once

#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/frame_clock.h"

namespace engine {

// The device of tests and headless runs: playback advances by exactly the time the caller gives
// (see FrameClock), so a fixed-step test sees the same positions and the same last frame of a
// clip every run. Without capture nothing is mixed at all.
class SimulatedAudioDevice : public AudioDevice {
 public:
  enum class Capture { No, Yes };

  explicit SimulatedAudioDevice(Capture capture = Capture::No) : capture_(capture) {}

  std::int64_t FramesDue(double seconds) override;
  bool WantsSamples() const override { return capture_ == Capture::Yes; }
  void Write(std::span<const float> samples) override;

  // Everything mixed since construction or the last ClearCaptured, interleaved stereo.
  const std::vector<float>& Captured() const { return captured_; }
  void ClearCaptured() { captured_.clear(); }

 private:
  Capture capture_;
  FrameClock clock_;
  std::vector<float> captured_;
};

}  // namespace engine
