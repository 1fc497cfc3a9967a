#include "game/messaging/moderation_score.h"

#include <algorithm>
#include <cmath>

namespace game {

bool PassesModeration(int correctCount, int maxImages) {
  return PassesWithAtMostWrong(correctCount, maxImages, kWrongJudgementsAllowed);
}

float CountUpProgress(double elapsed, double duration) {
  if (!(duration > 0.0)) return 1.0f;
  // p is held to 0..1 before easing: past the end the curve would turn back down.
  const double p = std::clamp(elapsed / duration, 0.0, 1.0);
  return static_cast<float>(std::clamp(p * (2.0 - p), 0.0, 1.0));
}

std::string PercentLabel(float value) {
  const double whole = std::trunc(static_cast<double>(value));
  return std::to_string(static_cast<long long>(whole)) + "%";
}

}  // namespace game
