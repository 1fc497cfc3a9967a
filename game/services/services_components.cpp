#include "game/services/services_components.h"

#include "engine/data/component_registry.h"
#include "game/services/audio_manager.h"
#include "game/services/game_manager.h"
#include "game/services/keep_at_bottom.h"
#include "game/services/profile_manager.h"

namespace game {

void RegisterServicesComponents(engine::ComponentRegistry& registry) {
  registry.Register<AudioManager>("AudioManager")
      .Field("clickSound", &AudioManager::clickSound)
      .Field("messageSound", &AudioManager::messageSound)
      .Field("buttonAudioSource", &AudioManager::buttonAudioSource)
      .Field("messageAudioSource", &AudioManager::messageAudioSource)
      .Field("musicAudioSource", &AudioManager::musicAudioSource)
      .Field("dialogueAudioSource", &AudioManager::dialogueAudioSource)
      .Field("musicMixerGroup", &AudioManager::musicMixerGroup)
      .Field("effectsMixerGroup", &AudioManager::effectsMixerGroup)
      .Field("dialogueMixerGroup", &AudioManager::dialogueMixerGroup)
      .Field("musicSlider", &AudioManager::musicSlider)
      .Field("soundEffectsSlider", &AudioManager::soundEffectsSlider)
      .Field("dialogueSlider", &AudioManager::dialogueSlider)
      .Method("SetMusicVolume", &AudioManager::SetMusicVolume)
      .Method("SetSoundEffectsVolume", &AudioManager::SetSoundEffectsVolume)
      .Method("SetDialogueVolume", &AudioManager::SetDialogueVolume)
      .Method("PlayClickSound", &AudioManager::PlayClickSound)
      .Method("PlayMessageSound", &AudioManager::PlayMessageSound);

  registry.Register<GameManager>("GameManager")
      .Field("devMode", &GameManager::devMode)
      .Field("chatSpeedSlider", &GameManager::chatSpeedSlider)
      .Field("quitButton", &GameManager::quitButton)
      .Field("gameVersion", &GameManager::gameVersion)
      .Field("versionText", &GameManager::versionText)
      .Field("gameVersionImage", &GameManager::gameVersionImage)
      .Field("versionBadgeSprite", &GameManager::versionBadgeSprite)
      .Method("UpdateChatSpeed", &GameManager::UpdateChatSpeed)
      .Method("QuitGame", &GameManager::QuitGame)
      .Method("SetQuitButtonVisibility", &GameManager::SetQuitButtonVisibility);

  registry.Register<ProfileManager>("ProfileManager")
      .Field("nameInputField", &ProfileManager::nameInputField)
      .Field("profilePictureButtons", &ProfileManager::profilePictureButtons);

  registry.Register<KeepAtBottom>("KeepAtBottom");
}

}  // namespace game
