/*
 * Covers the screen with a colour, raises the cut point, optionally loads a scene and uncovers
 * again. Play admits one transition at a time and starts Run, a routine spread over many frames,
 * which fades a canvas group on the component's own node through SetCoverage. The playing_ flag
 * ties them together: it refuses further requests and decides whether the overlay takes input.
 */
#include "engine/ui/transition_effect.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace engine {

namespace {
// Above every screen and popup of the game.
constexpr int kOverlaySortOrder = 10000;
}  // namespace

void TransitionEffect::OnCreate() {
  if (!ClaimInstance(NewcomerRule::DestroyAndStop, Lifetime::AcrossLoads)) return;

  // The overlay is the effect's own node: scene files need only name the component.
  SceneNode& node = Node();
  Canvas* canvas = node.GetComponent<Canvas>();
  if (!canvas) canvas = &node.AddComponent<Canvas>();
  canvas->sortOrder = kOverlaySortOrder;
  Image* image = node.GetComponent<Image>();
  if (!image) image = &node.AddComponent<Image>();
  overlay_ = image;
  CanvasGroup* group = node.GetComponent<CanvasGroup>();
  if (!group) group = &node.AddComponent<CanvasGroup>();
  group_ = group;
  SetCoverage(0.0f);
}

void TransitionEffect::OnDisable() {
  // Deactivation ends the running transition's routine; it must not leave the screen covered
  // or every later request refused.
  playing_ = false;
  // playing_ is already false here, so SetCoverage also releases input.
  SetCoverage(0.0f);
}

bool TransitionEffect::Play(const TransitionSettings& settings, float startDelay,
                            std::optional<std::string> sceneName) {
  if (playing_ || IsStandingDown() || !IsActiveAndEnabled()) return false;
  playing_ = true;
  StartRoutine(Run(settings, startDelay, std::move(sceneName)));
  return true;
}

// The parameters are taken by value, since the coroutine outlives the call and a reference could
// dangle after the first co_await.
Routine TransitionEffect::Run(TransitionSettings settings, float startDelay,
                              std::optional<std::string> scene) {
  // The image stays opaque; the fade comes from the group's alpha, whose peak is the colour's own
  // alpha.
  if (Image* image = overlay_.Get()) image->color = {settings.color.r, settings.color.g,
                                                     settings.color.b, 1.0f};
  if (CanvasGroup* group = group_.Get()) group->blocksRaycasts = true;
  if (startDelay > 0.0f) co_await WaitForSeconds(static_cast<double>(startDelay));

  const double duration = static_cast<double>(std::max(0.0f, settings.duration));
  // With duration 0.6 and cutPoint 0.25 the cover takes 0.15 s and the uncover 0.45 s.
  const double cover = duration * static_cast<double>(std::clamp(settings.cutPoint, 0.0f, 1.0f));
  const double uncover = duration - cover;
  const double alpha = static_cast<double>(settings.color.a);

  double start = GetEngine().Clock().Time();
  while (!GameClock::Reached(GetEngine().Clock().Time(), start + cover)) {
    SetCoverage(static_cast<float>((GetEngine().Clock().Time() - start) / cover * alpha));
    co_await NextFrame{};
  }
  SetCoverage(static_cast<float>(alpha));

  cutPoint.Raise();
  if (scene) {
    if (auto load = GetEngine().LoadSceneAsync(*scene)) {
      while (!load->IsDone()) co_await NextFrame{};
    }
  }

  // Restarted after the load, so that waiting for the scene takes nothing from the uncover time.
  start = GetEngine().Clock().Time();
  while (!GameClock::Reached(GetEngine().Clock().Time(), start + uncover)) {
    SetCoverage(static_cast<float>((1.0 - (GetEngine().Clock().Time() - start) / uncover) * alpha));
    co_await NextFrame{};
  }
  SetCoverage(0.0f);
  // SetCoverage has just copied the still true playing_ into blocksRaycasts, so the flag is
  // cleared separately.
  if (CanvasGroup* group = group_.Get()) group->blocksRaycasts = false;
  playing_ = false;
}

void TransitionEffect::SetCoverage(float coverage) {
  coverage_ = coverage;
  if (CanvasGroup* group = group_.Get()) {
    group->alpha = coverage;
    group->blocksRaycasts = playing_;
  }
}

}  // namespace engine
