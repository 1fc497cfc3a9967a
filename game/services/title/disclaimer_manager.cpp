#include "game/services/title/disclaimer_manager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_clock.h"
#include "engine/platform/application.h"
#include "game/services/options/display_options.h"
#include "engine/core/unset_references.h"

namespace game {

void DisclaimerManager::OnStart() {
  engine::ReportUnsetReferences("DisclaimerManager", {{"disclaimerFadeGroup", bool(disclaimerFadeGroup)},
                                              {"acceptButton", bool(acceptButton)},
                                              {"disclaimerScreen", bool(disclaimerScreen)}});
  if (disclaimerScreen) disclaimerScreen->SetActive(true);
  StartRoutine(FadeInDisclaimer());
}

engine::Routine DisclaimerManager::FadeInDisclaimer() {
  // Counted in the clock's own precision, so that two seconds of frames are two seconds, and
  // compared with its tolerance: the fade ends on the frame at which two seconds have passed.
  const double duration = kFadeDuration;
  double currentTime = 0.0;
  if (acceptButton) acceptButton->interactable = false;
  // With reduced motion the fade is a cut: whole, and acceptable, from the first frame.
  const bool cut = DisplayOptions::ReducedMotion(GetEngine());
  while (!cut && !engine::GameClock::Reached(currentTime, duration)) {
    if (disclaimerFadeGroup)
      disclaimerFadeGroup->alpha = static_cast<float>(std::clamp(currentTime / duration, 0.0, 1.0));
    currentTime += GetEngine().Clock().DeltaTime();
    co_await engine::NextFrame();
  }
  if (disclaimerFadeGroup) disclaimerFadeGroup->alpha = 1.0f;
  if (acceptButton) acceptButton->interactable = true;
}

void DisclaimerManager::AcceptDisclaimer() {
  if (disclaimerScreen) disclaimerScreen->SetActive(false);
}

void DisclaimerManager::QuitGame() {
  engine::Application::Quit();
}

}  // namespace game
