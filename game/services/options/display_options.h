#pragma once

#include <cstdint>
#include <string_view>

#include "game/save/preference_keys.h"

namespace engine {
class Engine;
}

namespace game {

// The two display settings of the settings screen, kept in the preference store under keys of
// their own (which, like every preference key, no conversation may be named):
//   "TextSize"       integer 0, 1 or 2: small, normal (the default) or large labels;
//   "ReducedMotion"  integer 1 when fades and typing are to be cuts and whole lines, else 0;
//   "Captions"       integer 0 when voice messages and calls are to go without their
//                    transcripts, else (and without a stored value) they show them.
// Both are read where they act, so a change applies from the next label or effect on.
namespace DisplayOptions {

inline constexpr std::string_view TextSizeKey = PreferenceKeyName(PreferenceKey::TextSize);
inline constexpr std::string_view ReducedMotionKey =
    PreferenceKeyName(PreferenceKey::ReducedMotion);
inline constexpr std::string_view CaptionsKey = PreferenceKeyName(PreferenceKey::Captions);

enum class TextSize : std::int32_t { Small = 0, Normal = 1, Large = 2 };

// The stored step; Normal without a store or a stored value, the nearest step for a value
// edited out of range.
TextSize StoredTextSize(const engine::Engine& engine);
// How much larger than authored a label of that step is drawn.
float TextScale(TextSize size);
std::string_view TextSizeName(TextSize size);

// Whether the player asked for less motion; false without a store.
bool ReducedMotion(const engine::Engine& engine);

// Whether transcripts are shown under voice messages and on calls; true without a store.
bool Captions(const engine::Engine& engine);

}  // namespace DisplayOptions

}  // namespace game
