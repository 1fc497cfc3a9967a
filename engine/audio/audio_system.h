#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/mixer.h"

namespace engine {

// The engine's audio: one mixer, the players that sound through it and the device they sound on.
// Update runs once per frame with the unscaled delta, so that pausing the game clock does not
// stop music. A device that plays from a thread of its own (SDL's) mixes the players there, as
// it needs each buffer, so the main thread does not wake to feed it; one that is written to (the
// simulated device of tests) is mixed in Update, advanced by exactly the time it is given.
// Players and the mix share one lock.
//
// Players are owned by whoever asked for them (a scene's source component); the system only
// remembers them weakly, so a dropped player simply stops being mixed at the next update.
// The mixer must outlive the players whose output groups point into it.
class AudioSystem {
 public:
  // Null means the silent simulated device of headless runs.
  explicit AudioSystem(std::unique_ptr<AudioDevice> device = nullptr);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  AudioMixer& Mixer() { return mixer_; }
  AudioDevice& Device() { return *device_; }

  std::shared_ptr<AudioPlayer> CreatePlayer();
  std::size_t PlayerCount() const;  // live players

  // Moves every live player on by what the device says is due, mixing only if it wants samples
  // (a pulling device moves them itself). Nothing moves while suspended.
  void Update(double unscaledSeconds);
  // Unscaled seconds until Update must run again for the sound to go on without a gap.
  double NextUpdateDue() const;

  // The application is away (in the background): the device falls silent and the players
  // stand where they are, so that nothing is missed and nothing plays on unheard; Resume goes
  // on from there. Neither touches the game clock.
  void Suspend();
  void Resume();
  bool Suspended() const { return suspended_; }

 private:
  using Guard = std::lock_guard<AudioPlayer::Lock>;

  bool Sounding() const;
  // Mixes every live player into `out`; takes the lock.
  void MixPlayers(std::span<float> out);

  std::shared_ptr<AudioPlayer::Lock> lock_ = std::make_shared<AudioPlayer::Lock>();
  AudioMixer mixer_;
  std::vector<std::weak_ptr<AudioPlayer>> players_;
  std::vector<float> mix_;  // kept between frames so mixing allocates only when a frame grows
  bool suspended_ = false;
  // Last, so that it goes first: a device's thread may be mixing the members above.
  std::unique_ptr<AudioDevice> device_;
};

}  // namespace engine
