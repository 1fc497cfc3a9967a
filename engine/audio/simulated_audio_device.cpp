/*
 * Turns the caller's time steps into due frames and, when capturing, appends written samples to
 * captured_.
 */
#include "engine/audio/simulated_audio_device.h"

namespace engine {

std::int64_t SimulatedAudioDevice::FramesDue(double seconds) {
  return clock_.Advance(seconds);
}

void SimulatedAudioDevice::Write(std::span<const float> samples) {
  if (capture_ == Capture::Yes) captured_.insert(captured_.end(), samples.begin(), samples.end());
}

}  // namespace engine
