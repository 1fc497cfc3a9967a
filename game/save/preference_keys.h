#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace game {

// The preference keys the game keeps its settings under. Every class's key constant is taken
// from this table (`static constexpr std::string_view ChatSpeedKey =
// PreferenceKeyName(PreferenceKey::ChatSpeed)`), so the checks that keep a conversation or an
// entry template from being named like a setting see every key the code uses: a passed
// moderation game stores its conversation's name as a key, and the earlier inbox an entry's
// status under its template's name, and either would overwrite the setting of that name.
enum class PreferenceKey {
  MusicVolume,
  EffectsVolume,
  DialogueVolume,
  ChatSpeed,
  PlayerName,
  ProfilePictureIndex,
  ImageColor,
  ButtonColor,
  TextSize,
  ReducedMotion,
  TutorialCompleted,
  HasPlayedBefore,
  Captions,
  Count,  // not a key: the size of the table
};

struct FixedPreferenceKey {
  PreferenceKey id;
  std::string_view name;
  std::string_view meaning;  // "the chat speed", for messages
};

inline constexpr std::array<FixedPreferenceKey, static_cast<std::size_t>(PreferenceKey::Count)>
    kFixedPreferenceKeys = {{
        {PreferenceKey::MusicVolume, "MusicVolume", "the music volume"},
        {PreferenceKey::EffectsVolume, "EffectsVolume", "the effects volume"},
        {PreferenceKey::DialogueVolume, "DialogueVolume", "the voice volume"},
        {PreferenceKey::ChatSpeed, "ChatSpeed", "the chat speed"},
        {PreferenceKey::PlayerName, "PlayerName", "the player's name"},
        {PreferenceKey::ProfilePictureIndex, "ProfilePictureIndex", "the player's picture"},
        {PreferenceKey::ImageColor, "ImageColor", "the colour theme"},
        {PreferenceKey::ButtonColor, "ButtonColor", "the colour theme"},
        {PreferenceKey::TextSize, "TextSize", "the text size"},
        {PreferenceKey::ReducedMotion, "ReducedMotion", "the reduced-motion setting"},
        {PreferenceKey::TutorialCompleted, "TutorialCompleted",
         "whether the earlier tutorial is completed"},
        {PreferenceKey::HasPlayedBefore, "HasPlayedBefore", "an earlier inbox flag"},
        {PreferenceKey::Captions, "Captions", "the captions setting"},
    }};

namespace detail {
// Each key in its place, named: a key added to the enumeration without its row fails here.
constexpr bool EveryKeyInItsRow() {
  for (std::size_t i = 0; i < kFixedPreferenceKeys.size(); ++i) {
    if (static_cast<std::size_t>(kFixedPreferenceKeys[i].id) != i) return false;
    if (kFixedPreferenceKeys[i].name.empty() || kFixedPreferenceKeys[i].meaning.empty())
      return false;
  }
  return true;
}
static_assert(EveryKeyInItsRow(), "every PreferenceKey has its row, in enumeration order");
}  // namespace detail

constexpr std::string_view PreferenceKeyName(PreferenceKey key) {
  return kFixedPreferenceKeys[static_cast<std::size_t>(key)].name;
}

// The fixed key of that name, or null: a conversation or template name that is one is refused.
constexpr const FixedPreferenceKey* FindFixedPreferenceKey(std::string_view name) {
  for (const FixedPreferenceKey& key : kFixedPreferenceKeys)
    if (key.name == name) return &key;
  return nullptr;
}

}  // namespace game
