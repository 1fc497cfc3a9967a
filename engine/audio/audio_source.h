#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_player.h"
#include "engine/core/component.h"

namespace engine {

struct ClipAsset;
class AudioClip;
class AudioSystem;

// A scene's sound source: an AudioPlayer from the engine's AudioSystem, set up from scene data.
//
// The public fields are what scene files set. They are the source's settings at every moment:
// each operation, and every frame, brings the player in line with them, so code may write a
// field and have it heard from the next mix; the setters do the same and apply at once.
//
//   clip                  the source's own clip (a catalogue clip, decoded once by the
//                         ClipCache service); changing it stops and rewinds
//   playOnAwake           starts the clip when the source first becomes active, and again each
//                         time it is enabled; code that wants it silent switches this off in its
//                         creation step
//   loop, mute, volume    as on the player (volume 0..1)
//   outputAudioMixerGroup the name of a group of the AudioSystem's mixer ("Music", "Effects");
//                         empty sends the sound straight to the device, past every group
//
// Disabling the source, or deactivating its node, stops it. Without an AudioSystem service (some
// tests, tools) a source plays nothing and says so once, as a warning.
class AudioSource : public Component {
 public:
  const ClipAsset* clip = nullptr;  // owned by the asset catalogue
  bool playOnAwake = true;
  bool loop = false;
  bool mute = false;
  float volume = 1.0f;
  std::string outputAudioMixerGroup;

  void Play();
  // Sounds `oneShot` once over whatever plays, never cutting off an earlier one-shot.
  void PlayOneShot(const ClipAsset* oneShot, float volumeScale = 1.0f);
  void Pause();
  void UnPause();
  void Stop();  // one-shots included

  bool IsPlaying() const;  // the own clip, not paused
  bool IsPaused() const;
  double Time() const;  // playback position of the own clip, in seconds
  void SetTime(double seconds);
  double ClipLength() const;  // seconds; 0 without a clip that decodes

  void SetClip(const ClipAsset* value);
  void SetLoop(bool value);
  void SetMute(bool value);
  void SetVolume(float value);
  void SetOutputGroup(std::string groupName);

  // The player behind the source, for tests and tools; null without an audio system.
  const AudioPlayer* Player() const { return player_.get(); }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnUpdate() override { Sync(); }
  // It follows its fields, and they change only in frames.
  double NextUpdateDue() const override { return kNothingDue; }
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Makes the player on first need; false (with the one warning) when there is no audio system.
  bool EnsurePlayer();
  // Brings the player in line with the fields.
  void Sync();
  std::shared_ptr<const AudioClip> Decode(const ClipAsset* asset);
  std::string Describe() const;

  AudioSystem* system_ = nullptr;
  std::shared_ptr<AudioPlayer> player_;
  const ClipAsset* syncedClip_ = nullptr;
  std::string syncedGroup_;
  bool groupSynced_ = false;
  bool warnedNoSystem_ = false;
  bool warnedNoCache_ = false;
  bool hasStarted_ = false;  // playOnAwake waits for the first-active step, then follows OnEnable
};

}  // namespace engine
