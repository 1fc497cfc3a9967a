/*
 * Binds the shared switch to the reduced-motion key and its reader; the base class does the rest
 * and keeps references to both the setting and this field.
 */
#include "game/services/options/reduced_motion_option.h"

#include "game/services/options/display_options.h"

namespace game {
namespace {

constexpr StoredSwitchSetting kReducedMotionSetting{
    "ReducedMotionOption", DisplayOptions::ReducedMotionKey, &DisplayOptions::ReducedMotion};

}  // namespace

ReducedMotionOption::ReducedMotionOption() : StoredSwitch(kReducedMotionSetting, reducedMotion) {}

}  // namespace game
