#pragma once

#include "engine/core/color.h"

namespace engine {

enum class TransitionLook { Fade };

// How a screen transition looks and runs. Scene files write it inline:
//   transition: {look: Fade, color: "#0B0F1AFF", duration: 0.6, cutPoint: 0.5}
struct TransitionSettings {
  TransitionLook look = TransitionLook::Fade;
  Color color{0.04f, 0.06f, 0.1f, 1.0f};
  float duration = 0.6f;  // seconds of game time, cover and uncover together
  float cutPoint = 0.5f;  // fraction of `duration` at which the screen is fully covered
};

}  // namespace engine
