#pragma once

#include <string>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "engine/core/single_instance.h"
#include "engine/io/asset_catalogue.h"
#include "engine/ui/slider.h"
#include "game/save/preference_keys.h"
#include "game/services/audio/game_mixer.h"

namespace engine {
class AudioMixer;
class PreferenceStore;
}  // namespace engine

namespace game {

// The owner of the game's shared audio: the click, message, music and dialogue sources, their
// routing into the mixer's Music, Effects and Dialogue groups, and the three volume sliders of
// the settings screen. One lives for the whole run, kept across scene loads; a copy arriving
// with a later scene removes its own object at once and binds nothing itself: the manager
// takes the copy's sliders in place of its own that died with an earlier scene, positions them
// and listens to them, and the scene's click and message calls reach the manager.
//
// A slider position is stored as received; the mixer gets 20 * log10 of it, clamped to
// 0.0001..1 (-80 dB to 0 dB). The preference store is left for the platform to flush.
class AudioManager final : public engine::SingleInstance<AudioManager> {
 public:
  const engine::ClipAsset* clickSound = nullptr;
  const engine::ClipAsset* messageSound = nullptr;
  engine::Ref<engine::AudioSource> buttonAudioSource;
  engine::Ref<engine::AudioSource> messageAudioSource;
  engine::Ref<engine::AudioSource> musicAudioSource;
  engine::Ref<engine::AudioSource> dialogueAudioSource;
  // Groups of the engine's one mixer (the AudioSystem's), by name.
  std::string musicMixerGroup{kMusicGroupName};
  std::string effectsMixerGroup{kEffectsGroupName};
  std::string dialogueMixerGroup{kDialogueGroupName};
  engine::Ref<engine::Slider> musicSlider;
  engine::Ref<engine::Slider> soundEffectsSlider;
  engine::Ref<engine::Slider> dialogueSlider;

  // Each is both the preference key of a slider position and the mixer's exposed parameter
  // holding that group's level in decibels.
  static constexpr std::string_view MusicVolumeKey = PreferenceKeyName(PreferenceKey::MusicVolume);
  static constexpr std::string_view EffectsVolumeKey =
      PreferenceKeyName(PreferenceKey::EffectsVolume);
  static constexpr std::string_view DialogueVolumeKey =
      PreferenceKeyName(PreferenceKey::DialogueVolume);

  static constexpr float kDefaultMusicVolume = 0.25f;
  static constexpr float kDefaultEffectsVolume = 0.75f;
  static constexpr float kDefaultDialogueVolume = 0.75f;

  // The sliders' value-changed handlers; code may call them too.
  void SetMusicVolume(float volume);
  void SetSoundEffectsVolume(float volume);
  void SetDialogueVolume(float volume);

  // One-shots: a new one never cuts off one still sounding.
  void PlayClickSound();
  void PlayMessageSound();

 protected:
  void OnCreate() override;
  void OnHandOver(const engine::HandOver& handOver) override;

 private:
  void InitializeMusicVolume();
  void InitializeSoundEffectsVolume();
  void InitializeDialogueVolume();
  void InitializeChannel(std::string_view key, float defaultValue, engine::Slider* slider,
                         void (AudioManager::*setter)(float));
  void BindSlider(engine::Slider& slider, float value, void (AudioManager::*setter)(float));
  float StoredVolume(std::string_view key, float defaultValue) const;
  void SetChannelVolume(std::string_view key, float volume);

  engine::AudioMixer* Mixer() const;
  engine::PreferenceStore* Preferences() const;
};

}  // namespace game
