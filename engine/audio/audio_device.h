#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <span>

namespace engine {

// Where the mix goes. The device, not the caller, decides how far playback moves each frame:
// a simulated device follows the caller's clock exactly, a real one follows what the hardware
// has consumed, so sound never drifts away from what is heard.
class AudioDevice {
 public:
  // Adds the mix of the next out.size() / 2 frames (interleaved stereo) into `out`, moving
  // playback on by as much.
  using Render = std::function<void(std::span<float> out)>;

  virtual ~AudioDevice() = default;

  // A device that plays from a thread of its own asks for the mix there: from this call on it
  // calls `render` on that thread for each buffer it plays, and FramesDue then only covers the
  // time when it cannot (a lost device). Answers false when it is written to instead.
  virtual bool PullFrom(Render /*render*/) { return false; }
  // Every update, before FramesDue: whether anything sounds, `seconds` of unscaled time after
  // the last call. A pulling device lets its output go while nothing sounds and takes it back
  // when something does. Never called with the mix locked, since letting an output go may wait
  // for a thread that is mixing.
  virtual void Tend(double /*seconds*/, bool /*sounding*/) {}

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
  // Nothing sounds now. A device that needs no silence fed to it answers true and is then not
  // written to until something sounds again; false (the default) keeps it fed with silence.
  virtual bool Rest() { return false; }
  // Unscaled seconds until the device must be written to again, so that a frame loop with
  // nothing else due can sleep as long; `sounding` tells whether anything plays.
  virtual double NextWriteDue(bool /*sounding*/) const {
    return std::numeric_limits<double>::infinity();
  }
};

}  // namespace engine
