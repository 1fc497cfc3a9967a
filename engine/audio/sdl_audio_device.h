#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/frame_clock.h"

namespace engine {

class SdlAudioDevice;

struct SdlAudioDeviceOpenResult {
  std::unique_ptr<SdlAudioDevice> device;  // null when no device could be opened
  std::string error;
};

// SDL's audio output, fed from the main thread: each frame tops the device's queue up to a small
// lead (SDL_QueueAudio), instead of answering SDL's callback on its audio thread, so the game
// keeps one thread and no locks. Playback follows what the hardware consumes; the game clock
// plays no part, so a long frame costs a gap in the sound, never a drift. If the device is lost
// (unplugged), nothing drains the queue any more; playback then follows the caller's clock in
// silence, so that a clip still ends and whatever waits for its end goes on.
class SdlAudioDevice : public AudioDevice {
 public:
  // Enough to cover a slow frame or two; more would delay every sound by as much.
  static constexpr double kDefaultLeadSeconds = 0.075;

  // Initialises SDL's audio subsystem (reference counted by SDL) and opens the default device
  // at the output format; SDL converts if the hardware wants another.
  static SdlAudioDeviceOpenResult Open(double leadSeconds = kDefaultLeadSeconds);
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  std::int64_t FramesDue(double seconds) override;
  bool WantsSamples() const override { return !lost_; }
  void Write(std::span<const float> samples) override;
  // Pauses SDL's device and starts it again; the queue waits in between, so the sound goes on
  // where it stopped.
  void Suspend() override;
  void Resume() override;
  // Pauses the device and drops its queue, and leaves it open: closing a device waits for its
  // thread to drain a buffer it no longer needs to play (some 40 ms). The destructor then does
  // nothing. Only for the end of the process.
  void StopForExit() override;

  std::int64_t QueuedFrames() const;
  std::uint32_t Id() const { return id_; }  // SDL's device id

 private:
  SdlAudioDevice(std::uint32_t id, std::int64_t leadFrames) : id_(id), leadFrames_(leadFrames) {}

  bool Lost();

  std::uint32_t id_;
  std::int64_t leadFrames_;
  FrameClock lostClock_;  // used only once the device is lost
  std::vector<float> clipped_;
  bool lost_ = false;
  bool reportedFailure_ = false;
  bool leftForExit_ = false;
};

}  // namespace engine
