/*
 * Finds or adds one mixer group per channel, directly under the master, and exposes its volume
 * under the key AudioManager uses for that channel. Both steps look before they add, so a repeated
 * call leaves the mixer as it was.
 */
#include "game/services/audio/game_mixer.h"

#include <string>

#include "engine/audio/mixer.h"
#include "game/services/audio/audio_manager.h"

namespace game {

namespace {

void AddChannel(engine::AudioMixer& mixer, std::string_view groupName, std::string_view parameter) {
  engine::MixerGroup* group = mixer.FindGroup(groupName);
  if (group == nullptr) group = mixer.AddGroup(std::string(groupName), mixer.Master());
  float unused = 0.0f;
  // The value read is thrown away; GetFloat only tells whether the parameter is already exposed.
  if (group != nullptr && !mixer.GetFloat(parameter, unused))
    mixer.ExposeVolume(std::string(parameter), *group);
}

}  // namespace

void BuildGameMixer(engine::AudioMixer& mixer) {
  AddChannel(mixer, kMusicGroupName, AudioManager::MusicVolumeKey);
  AddChannel(mixer, kEffectsGroupName, AudioManager::EffectsVolumeKey);
  AddChannel(mixer, kDialogueGroupName, AudioManager::DialogueVolumeKey);
}

}  // namespace game
