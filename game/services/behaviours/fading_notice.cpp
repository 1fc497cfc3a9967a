#include "game/services/behaviours/fading_notice.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_clock.h"
#include "engine/core/scene_node.h"
#include "game/services/options/display_options.h"

namespace game {

void FadingNotice::OnCreate() {
  if (!fadeGroup) fadeGroup = GetComponent<engine::CanvasGroup>();
  // A notice is never something to tap; what lies under it stays usable while it shows.
  if (fadeGroup) {
    fadeGroup->blocksRaycasts = false;
    fadeGroup->interactable = false;
  }
  SetAlpha(0.0f);
}

void FadingNotice::OnDisable() {
  // A disabled component keeps its routines unless its node went too; stop it either way, so
  // the notice is gone, not frozen half-faded, when it is next seen.
  StopRoutine(playing_);
  showing_ = false;
  SetAlpha(0.0f);
}

void FadingNotice::Show() {
  if (!IsActiveAndEnabled()) return;
  StopRoutine(playing_);
  playing_ = StartRoutine(Play());
}

engine::Routine FadingNotice::Play() {
  showing_ = true;
  const bool cut = DisplayOptions::ReducedMotion(GetEngine());
  // Counted in the clock's own precision, so that a phase of n frames is exactly n frames.
  const double in = std::max(0.0, static_cast<double>(fadeInTime));
  const double out = std::max(0.0, static_cast<double>(fadeOutTime));
  const double fadeIn = cut ? 0.0 : in;
  const double hold = std::max(0.0, static_cast<double>(holdTime)) + (cut ? in + out : 0.0);
  const double fadeOut = cut ? 0.0 : out;
  const double total = fadeIn + hold + fadeOut;
  double elapsed = 0.0;
  while (!engine::GameClock::Reached(elapsed, total)) {
    float alpha = 1.0f;
    if (elapsed < fadeIn) {
      alpha = static_cast<float>(elapsed / fadeIn);
    } else if (elapsed > fadeIn + hold) {
      alpha = static_cast<float>(1.0 - (elapsed - fadeIn - hold) / fadeOut);
    }
    SetAlpha(std::clamp(alpha, 0.0f, 1.0f));
    co_await engine::NextFrame();
    elapsed += GetEngine().Clock().DeltaTime();
  }
  SetAlpha(0.0f);
  showing_ = false;
}

void FadingNotice::SetAlpha(float alpha) {
  if (fadeGroup) fadeGroup->alpha = alpha;
}

}  // namespace game
