#pragma once

#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/core/single_instance.h"
#include "engine/ui/transition_settings.h"

namespace engine {

class CanvasGroup;
class Image;

// The screen transition: a colour that covers everything, then uncovers it again. At the cut
// point, when the screen is fully covered, it raises `cutPoint` (once per transition it plays,
// to the handlers subscribed at that moment, in order) and, when asked to, loads a scene,
// uncovering only once the new scene is there. It blocks input while it plays.
//
// One instance for the whole game: it registers itself as Instance on creation and survives
// scene loads; a second one destroys its own object.
class TransitionEffect : public SingleInstance<TransitionEffect> {
 public:
  Event<> cutPoint;

  // Starts a transition after `startDelay` seconds, optionally loading `sceneName` at its cut
  // point. Refused (false, nothing changes) while a transition plays.
  bool Play(const TransitionSettings& settings, float startDelay = 0.0f,
            std::optional<std::string> sceneName = std::nullopt);
  bool IsPlaying() const { return playing_; }
  // How much of the screen is covered now, 0..1.
  float Coverage() const { return coverage_; }

 protected:
  void OnCreate() override;
  void OnDisable() override;

 private:
  Routine Run(TransitionSettings settings, float startDelay, std::optional<std::string> scene);
  void SetCoverage(float coverage);

  Ref<Image> overlay_;
  Ref<CanvasGroup> group_;
  bool playing_ = false;
  float coverage_ = 0.0f;
};

}  // namespace engine
