/*
 * Drives one AudioPlayer from the component's public fields. Most operations first run Sync, which
 * makes the player if need be and brings it in line with the fields, and then pass the call on;
 * Stop, OnDisable and the queries skip Sync, so they never create a player. Clip and group are
 * sent only when they differ from what was last sent.
 */
#include "engine/audio/audio_source.h"

#include <utility>

#include "engine/audio/audio_system.h"
#include "engine/audio/clip_cache.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

void AudioSource::OnCreate() {
  Sync();
}

void AudioSource::OnEnable() {
  // The first enabling comes before the first-active step; starting there waits until every
  // component of the scene has been created, so a manager can still switch playOnAwake off.
  if (hasStarted_ && playOnAwake) Play();
}

void AudioSource::OnStart() {
  hasStarted_ = true;
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  if (player_) player_->Stop();
}

// The system keeps only a weak reference, so letting go here ends the player; its entry is swept
// out at the next update.
void AudioSource::OnDestroy() {
  player_.reset();
}

void AudioSource::Play() {
  Sync();
  if (player_) player_->Play();
}

// A null clip, or one that fails to decode, reaches the player as null and is ignored there.
void AudioSource::PlayOneShot(const ClipAsset* oneShot, float volumeScale) {
  Sync();
  if (player_) player_->PlayOneShot(Decode(oneShot), volumeScale);
}

void AudioSource::Pause() {
  Sync();
  if (player_) player_->Pause();
}

void AudioSource::UnPause() {
  Sync();
  if (player_) player_->UnPause();
}

void AudioSource::Stop() {
  if (player_) player_->Stop();
}

bool AudioSource::IsPlaying() const {
  return player_ && player_->IsPlaying();
}

bool AudioSource::IsPaused() const {
  return player_ && player_->IsPaused();
}

double AudioSource::Time() const {
  return player_ ? player_->Time() : 0.0;
}

// Sync comes first so that a newly written clip is already in place; sent later, it would rewind
// the position set here.
void AudioSource::SetTime(double seconds) {
  Sync();
  if (player_) player_->SetTime(seconds);
}

double AudioSource::ClipLength() const {
  return player_ && player_->Clip() ? player_->Clip()->Length() : 0.0;
}

void AudioSource::SetClip(const ClipAsset* value) {
  clip = value;
  Sync();
}

void AudioSource::SetLoop(bool value) {
  loop = value;
  Sync();
}

void AudioSource::SetMute(bool value) {
  mute = value;
  Sync();
}

void AudioSource::SetVolume(float value) {
  volume = value;
  Sync();
}

void AudioSource::SetOutputGroup(std::string groupName) {
  outputAudioMixerGroup = std::move(groupName);
  Sync();
}

bool AudioSource::EnsurePlayer() {
  if (player_) return true;
  system_ = HasEngine() ? GetEngine().Service<AudioSystem>() : nullptr;
  if (system_ == nullptr) {
    // Only the warning is limited to once: the service is looked up again on each call until a
    // player exists.
    if (!warnedNoSystem_) {
      warnedNoSystem_ = true;
      Log::Warning(Describe() + ": there is no audio system; it plays nothing.");
    }
    return false;
  }
  player_ = system_->CreatePlayer();
  // A new player has neither clip nor group. Null matches that state, while the cleared flag makes
  // Sync send the group even if the name is unchanged.
  syncedClip_ = nullptr;
  groupSynced_ = false;
  return true;
}

void AudioSource::Sync() {
  if (!EnsurePlayer()) return;
  if (clip != syncedClip_) {
    // Recorded before decoding, so a clip that fails is not tried again every frame.
    syncedClip_ = clip;
    player_->SetClip(Decode(clip));
  }
  player_->SetLoop(loop);
  player_->SetMute(mute);
  player_->SetVolume(volume);
  if (!groupSynced_ || outputAudioMixerGroup != syncedGroup_) {
    groupSynced_ = true;
    syncedGroup_ = outputAudioMixerGroup;
    const MixerGroup* group = nullptr;
    if (!syncedGroup_.empty()) {
      group = system_->Mixer().FindGroup(syncedGroup_);
      if (group == nullptr) {
        Log::Warning(Describe() + ": the mixer has no group '" + syncedGroup_ +
                     "'; it plays straight to the device.");
      }
    }
    player_->SetOutputGroup(group);
  }
}

std::shared_ptr<const AudioClip> AudioSource::Decode(const ClipAsset* asset) {
  if (asset == nullptr) return nullptr;
  ClipCache* cache = HasEngine() ? GetEngine().Service<ClipCache>() : nullptr;
  if (cache == nullptr) {
    if (!warnedNoCache_) {
      warnedNoCache_ = true;
      Log::Warning(Describe() + ": there is no clip cache; its clips stay silent.");
    }
    return nullptr;
  }
  return cache->Get(*asset);
}

std::string AudioSource::Describe() const {
  return "AudioSource on '" + Node().Name() + "'";
}

}  // namespace engine
