#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/frame_clock.h"

namespace engine {

class SdlAudioDevice;

struct SdlAudioDeviceOpenResult {
  std::unique_ptr<SdlAudioDevice> device;  // null when no device could be opened
  std::string error;
};

// SDL's audio output. SDL's audio thread asks for each buffer as the hardware needs it and the
// players are mixed there (see AudioSystem), so the main thread never wakes to feed the sound and
// a new sound is heard from the next buffer on. Playback follows what the hardware consumes; the
// game clock plays no part, so a long frame costs nothing in the sound.
//
// SDL's thread runs, waking for every buffer, for as long as the output is open, paused or not:
// after kIdleSeconds with nothing sounding the output is let go (closed, on a thread of its own,
// since closing waits for SDL's thread), and it is opened again as soon as something sounds.
// Nothing plays meanwhile, so nothing moves either, and the sound that reopens it starts from its
// beginning. In a browser the output stays open: there is no thread to stop, and a page may not
// be allowed to start sound again outside a tap.
//
// If the device is lost (unplugged) or cannot be opened again, nothing asks for the mix any more;
// playback then follows the caller's clock in silence, so that a clip still ends and whatever
// waits for its end goes on.
class SdlAudioDevice : public AudioDevice {
 public:
  // SDL's buffer: the callback's period, and about the delay before a new sound is heard.
  static constexpr int kBufferFrames = 1024;
  // Long enough that a conversation's sounds, a few seconds apart, do not open and close the
  // output each time.
  static constexpr double kIdleSeconds = 2.0;

  // Initialises SDL's audio subsystem (reference counted by SDL) and opens the default device
  // at the output format; SDL converts if the hardware wants another. It stays silent until
  // PullFrom.
  static SdlAudioDeviceOpenResult Open();
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  bool PullFrom(Render render) override;
  void Tend(double seconds, bool sounding) override;
  // Only while the device is lost: the caller's clock then moves playback on.
  std::int64_t FramesDue(double seconds) override;
  bool WantsSamples() const override { return !lost_; }
  void Write(std::span<const float> /*samples*/) override {}
  // Pauses SDL's device and starts it again; playback stands still in between.
  void Suspend() override;
  void Resume() override;
  // Pauses the device and leaves it open: closing a device waits for its thread to drain a
  // buffer it no longer needs to play (some 40 ms). The destructor then does nothing. Only for
  // the end of the process.
  void StopForExit() override;
  bool Rest() override { return true; }
  // While the output is open and nothing sounds, when it is to be let go; while something
  // sounds, no later than that, to notice that it has stopped.
  double NextWriteDue(bool sounding) const override;

  bool OutputOpen() const { return id_ != 0; }
  std::uint32_t Id() const { return id_; }  // SDL's device id; 0 while the output is let go

 private:
  friend struct SdlAudioCallback;

  SdlAudioDevice() = default;

  // Opens the output, paused; false (with the reason) when SDL cannot.
  bool OpenOutput(std::string& error);
  void LetOutputGo();
  void AwaitClosing();
  bool Lost();
  // SDL's thread: the next buffer, `bytes` long.
  void Fill(unsigned char* stream, int bytes);

  std::uint32_t id_ = 0;
  Render render_;
  std::vector<float> mix_;  // SDL's thread only
  FrameClock lostClock_;    // used only once the device is lost
  std::thread closing_;     // the last output being closed
  double idleSeconds_ = 0.0;
  bool lost_ = false;
  bool leftForExit_ = false;
  bool suspended_ = false;
};

}  // namespace engine
