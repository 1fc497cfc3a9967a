#pragma once

#include <string_view>

namespace engine {
class AudioMixer;
}

namespace game {

// The game's mixer groups, all directly under "Master". Scene files route sources to them by
// these names.
inline constexpr std::string_view kMusicGroupName = "Music";
inline constexpr std::string_view kEffectsGroupName = "Effects";
inline constexpr std::string_view kDialogueGroupName = "Dialogue";

// Adds the three groups and exposes their volumes in decibels as "MusicVolume",
// "EffectsVolume" and "DialogueVolume", the names AudioManager sets. The host calls it once on
// the AudioSystem's mixer; calling it again changes nothing.
void BuildGameMixer(engine::AudioMixer& mixer);

}  // namespace game
