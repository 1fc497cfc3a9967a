/*
 * Plays the click and message sounds and keeps three volume channels in step between a slider, the
 * mixer and the preference store. One key per channel names both the mixer parameter and the
 * stored preference. On creation a stored volume positions the slider and is then applied through
 * the channel's setter; later slider changes arrive at the same setter. When a scene is loaded
 * again, OnHandOver only binds the new sliders. A missing mixer, store, slider or source is
 * skipped, and the rest still works.
 */
#include "game/services/audio/audio_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/mixer.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/preference_store.h"
#include "engine/core/unset_references.h"

namespace game {

namespace {

constexpr float kMinimumVolume = 0.0001f;  // -80 dB: the quietest level a slider reaches

// The clamp also takes NaN to the minimum, which the mixer would otherwise refuse silently.
float ToDecibels(float volume) {
  const float clamped = volume >= kMinimumVolume ? std::min(volume, 1.0f) : kMinimumVolume;
  // Converts an amplitude ratio to decibels: 1.0 gives 0 dB, 0.5 about -6 dB, and 0, raised to the
  // minimum, -80 dB. Without that minimum the logarithm of 0 would be minus infinity.
  return static_cast<float>(20.0 * std::log10(static_cast<double>(clamped)));
}

}  // namespace

void AudioManager::OnCreate() {
  // A manager that does not become the instance leaves before any setup, so it neither applies
  // volumes nor listens to sliders.
  if (!ClaimInstance(engine::NewcomerRule::DestroyAndStop, engine::Lifetime::AcrossLoads)) return;

  engine::ReportUnsetReferences("AudioManager", {{"buttonAudioSource", bool(buttonAudioSource)},
                                         {"messageAudioSource", bool(messageAudioSource)},
                                         {"musicAudioSource", bool(musicAudioSource)},
                                         {"dialogueAudioSource", bool(dialogueAudioSource)},
                                         {"musicSlider", bool(musicSlider)},
                                         {"soundEffectsSlider", bool(soundEffectsSlider)},
                                         {"dialogueSlider", bool(dialogueSlider)}});
  if (engine::AudioMixer* mixer = Mixer()) {
    for (std::string_view key : {MusicVolumeKey, EffectsVolumeKey, DialogueVolumeKey}) {
      float unused = 0.0f;
      // The read is only a probe for the parameter, and its value is dropped. A missing one is
      // logged and setup goes on with the other channels.
      if (!mixer->GetFloat(key, unused))
        engine::Log::Error("AudioManager: the mixer does not expose '" + std::string(key) + "'.");
    }
  }
  if (Preferences() == nullptr)
    engine::Log::Warning("AudioManager: there is no preference store; volumes are not kept.");

  // Clicks, alerts and voices sound only when asked; the music is left as the scene has it.
  for (const auto& source : {buttonAudioSource, messageAudioSource, dialogueAudioSource})
    if (source) source->playOnAwake = false;

  if (musicAudioSource) musicAudioSource->SetOutputGroup(musicMixerGroup);
  // Clicks and message alerts share the effects group, so whatever acts on that group reaches
  // both.
  if (buttonAudioSource) buttonAudioSource->SetOutputGroup(effectsMixerGroup);
  if (messageAudioSource) messageAudioSource->SetOutputGroup(effectsMixerGroup);
  if (dialogueAudioSource) dialogueAudioSource->SetOutputGroup(dialogueMixerGroup);

  InitializeMusicVolume();
  InitializeSoundEffectsVolume();
  InitializeDialogueVolume();
}

void AudioManager::InitializeMusicVolume() {
  InitializeChannel(MusicVolumeKey, kDefaultMusicVolume, musicSlider.Get(),
                    &AudioManager::SetMusicVolume);
}

void AudioManager::InitializeSoundEffectsVolume() {
  InitializeChannel(EffectsVolumeKey, kDefaultEffectsVolume, soundEffectsSlider.Get(),
                    &AudioManager::SetSoundEffectsVolume);
}

void AudioManager::InitializeDialogueVolume() {
  InitializeChannel(DialogueVolumeKey, kDefaultDialogueVolume, dialogueSlider.Get(),
                    &AudioManager::SetDialogueVolume);
}

// The setter is called even without a slider, because BindSlider moves the control before anything
// listens and so leaves the mixer untouched. The setter also stores the value: on a first run the
// default becomes the stored preference, and changing the default constant later does not affect
// that player.
void AudioManager::InitializeChannel(std::string_view key, float defaultValue,
                                     engine::Slider* slider, void (AudioManager::*setter)(float)) {
  const float value = StoredVolume(key, defaultValue);
  if (slider != nullptr) BindSlider(*slider, value, setter);
  (this->*setter)(value);
}

// The sliders of a scene loaded again: the volumes are already applied, only the new controls
// need positioning and listening to.
void AudioManager::OnHandOver(const engine::HandOver& handOver) {
  const struct {
    const char* field;
    engine::Slider* slider;
    std::string_view key;
    float defaultValue;
    void (AudioManager::*setter)(float);
  } channels[] = {
      {"musicSlider", musicSlider.Get(), MusicVolumeKey, kDefaultMusicVolume,
       &AudioManager::SetMusicVolume},
      {"soundEffectsSlider", soundEffectsSlider.Get(), EffectsVolumeKey, kDefaultEffectsVolume,
       &AudioManager::SetSoundEffectsVolume},
      {"dialogueSlider", dialogueSlider.Get(), DialogueVolumeKey, kDefaultDialogueVolume,
       &AudioManager::SetDialogueVolume},
  };
  // Only sliders adopted in this hand-over are bound. One kept from before already has its
  // listener and would otherwise be bound a second time.
  for (const auto& channel : channels)
    if (channel.slider != nullptr && handOver.Adopted(channel.field))
      BindSlider(*channel.slider, StoredVolume(channel.key, channel.defaultValue), channel.setter);
}

void AudioManager::BindSlider(engine::Slider& slider, float value,
                              void (AudioManager::*setter)(float)) {
  // Positioned before the handler is attached, so restoring a value never writes it back.
  slider.SetValue(value);
  slider.onValueChanged.AddListener(this, setter);
}

// The value comes back as stored, without a range check; ToDecibels does the clamping on the way
// to the mixer.
float AudioManager::StoredVolume(std::string_view key, float defaultValue) const {
  const engine::PreferenceStore* store = Preferences();
  return store != nullptr ? store->GetFloat(key, defaultValue) : defaultValue;
}

// The three public setters share one signature, so each can serve both as slider handler and as
// the setter InitializeChannel calls.
void AudioManager::SetMusicVolume(float volume) {
  SetChannelVolume(MusicVolumeKey, volume);
}

void AudioManager::SetSoundEffectsVolume(float volume) {
  SetChannelVolume(EffectsVolumeKey, volume);
}

void AudioManager::SetDialogueVolume(float volume) {
  SetChannelVolume(DialogueVolumeKey, volume);
}

// The mixer and the store get different numbers: for 0.5 the mixer receives about -6 dB and the
// store 0.5. Storing decibels instead would break StoredVolume, whose result goes straight to the
// slider.
void AudioManager::SetChannelVolume(std::string_view key, float volume) {
  if (engine::AudioMixer* mixer = Mixer()) mixer->SetFloat(key, ToDecibels(volume));
  // The position as received, so the slider comes back exactly where the player left it.
  if (engine::PreferenceStore* store = Preferences()) store->SetFloat(key, volume);
}

void AudioManager::PlayClickSound() {
  if (buttonAudioSource) buttonAudioSource->PlayOneShot(clickSound);
}

void AudioManager::PlayMessageSound() {
  if (messageAudioSource) messageAudioSource->PlayOneShot(messageSound);
}

// Looked up at each call instead of being cached. HasEngine is tested first, so a volume set while
// the manager has no engine is ignored rather than reaching for a service.
engine::AudioMixer* AudioManager::Mixer() const {
  if (!HasEngine()) return nullptr;
  engine::AudioSystem* audio = GetEngine().Service<engine::AudioSystem>();
  return audio != nullptr ? &audio->Mixer() : nullptr;
}

engine::PreferenceStore* AudioManager::Preferences() const {
  return HasEngine() ? GetEngine().Service<engine::PreferenceStore>() : nullptr;
}

}  // namespace game
