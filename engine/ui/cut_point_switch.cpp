/*
 * Steps through three states at the transition effect's cut points: a request subscribes, the
 * first cut shows the target, the second hides it and unsubscribes.
 */
#include "engine/ui/cut_point_switch.h"

#include "engine/core/engine.h"
#include "engine/ui/transition_effect.h"

namespace engine {

void CutPointSwitch::ShowUntilNextCut() {
  if (waiting_ != Waiting::None) return;
  TransitionEffect* effect = TransitionEffect::Need(GetEngine(), "CutPointSwitch");
  if (effect == nullptr) return;
  effect_ = effect;
  effect->cutPoint.Add(this, &CutPointSwitch::AtCutPoint);
  waiting_ = Waiting::ToShow;
}

void CutPointSwitch::AtCutPoint() {
  if (waiting_ == Waiting::ToShow) {
    Target().SetActive(true);
    waiting_ = Waiting::ToHide;
    return;
  }
  Target().SetActive(false);
  waiting_ = Waiting::None;
  // The effect may have gone since subscribing, so it is looked up again.
  if (TransitionEffect* effect = effect_.Get())
    effect->cutPoint.Remove(this, &CutPointSwitch::AtCutPoint);
}

}  // namespace engine
