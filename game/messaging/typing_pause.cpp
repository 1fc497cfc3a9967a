#include "game/messaging/typing_pause.h"

#include <algorithm>

namespace game {

TypingPauseRange TypingPauseFor(float chatSpeed) {
  float t = chatSpeed * 0.5f;
  t = t >= 0.0f ? std::min(t, 1.0f) : 0.0f;  // NaN fails the comparison: the slowest speed
  return {4.0f - 3.9f * t, 4.5f - 4.3f * t};
}

}  // namespace game
