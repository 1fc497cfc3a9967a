#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/mixer.h"

namespace engine {

// The engine's audio: one mixer, the players that sound through it and the device they sound on.
// Everything runs on the main thread, advanced once per frame with the unscaled delta, so that
// pausing the game clock does not stop music and no code of ours runs on an audio thread.
//
// Players are owned by whoever asked for them (a scene's source component); the system only
// remembers them weakly, so a dropped player simply stops being mixed at the next update.
// The mixer must outlive the players whose output groups point into it.
class AudioSystem {
 public:
  // Null means the silent simulated device of headless runs.
  explicit AudioSystem(std::unique_ptr<AudioDevice> device = nullptr);
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  AudioMixer& Mixer() { return mixer_; }
  AudioDevice& Device() { return *device_; }

  std::shared_ptr<AudioPlayer> CreatePlayer();
  std::size_t PlayerCount() const;  // live players

  // Moves every live player on by what the device says is due, mixing only if it wants samples.
  // Nothing moves while suspended.
  void Update(double unscaledSeconds);

  // The application is away (in the background): the device falls silent and the players
  // stand where they are, so that nothing is missed and nothing plays on unheard; Resume goes
  // on from there. Neither touches the game clock.
  void Suspend();
  void Resume();
  bool Suspended() const { return suspended_; }

 private:
  AudioMixer mixer_;
  std::unique_ptr<AudioDevice> device_;
  std::vector<std::weak_ptr<AudioPlayer>> players_;
  std::vector<float> mix_;  // kept between frames so mixing allocates only when a frame grows
  bool suspended_ = false;
};

}  // namespace engine
