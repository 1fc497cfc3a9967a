/*
 * Hands StoredSwitch the captions key and the function that reads it.
 */
#include "game/services/options/captions_option.h"

#include "game/services/options/display_options.h"

namespace game {
namespace {

constexpr StoredSwitchSetting kCaptionsSetting{"CaptionsOption", DisplayOptions::CaptionsKey,
                                               &DisplayOptions::Captions};

}  // namespace

// The base is built first; captions takes its default only after StoredSwitch's constructor has
// returned.
CaptionsOption::CaptionsOption() : StoredSwitch(kCaptionsSetting, captions) {}

}  // namespace game
