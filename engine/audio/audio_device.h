#pragma once

#include <cstdint>
#include <span>

namespace engine {

// Where the mix goes. The device, not the caller, decides how far playback moves each frame:
// a simulated device follows the caller's clock exactly, a real one follows what the hardware
// has consumed, so sound never drifts away from what is heard.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // How many frames the mix must advance now, `seconds` of unscaled time after the last call.
  virtual std::int64_t FramesDue(double seconds) = 0;
  // False when the device discards samples: then the players only advance, nothing is mixed.
  virtual bool WantsSamples() const = 0;
  // The mix of the frames just due, interleaved stereo at kOutputRate.
  virtual void Write(std::span<const float> samples) = 0;
  // The application went to the background: the output falls silent, keeping what it was
  // given, until Resume. Both may be called more than once.
  virtual void Suspend() {}
  virtual void Resume() {}
  // The process is about to end: fall silent now and leave closing the output to the system,
  // so that quitting does not wait for an audio thread. Nothing is written afterwards.
  virtual void StopForExit() {}
};

}  // namespace engine
