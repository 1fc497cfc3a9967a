#include "game/services/options/reduced_motion_option.h"

#include "engine/core/engine.h"
#include "engine/core/unset_references.h"
#include "engine/io/preference_store.h"
#include "game/services/options/display_options.h"
#include "game/services/theme/theme_accent.h"

namespace game {

void ReducedMotionOption::OnStart() {
  engine::ReportUnsetReferences("ReducedMotionOption", {{"switchButton", bool(switchButton)}});
  if (switchKnob) knobOff_ = switchKnob->Rect();
  reducedMotion = DisplayOptions::ReducedMotion(GetEngine());
  started_ = true;
  Show();
  if (switchButton)
    switchButton->onClick.AddListener(this, &ReducedMotionOption::ToggleReducedMotion);
}

void ReducedMotionOption::OnCreate() {
  ThemeAccent& accent = ThemeAccent::Of(GetEngine());
  accent.Changed.Add(this, &ReducedMotionOption::FollowAccent);
  if (accent.Accent()) onColor = *accent.Accent();
}

void ReducedMotionOption::OnDestroy() {
  if (!HasEngine()) return;
  if (ThemeAccent* accent = ThemeAccent::Instance(GetEngine()))
    accent->Changed.Remove(this, &ReducedMotionOption::FollowAccent);
}

void ReducedMotionOption::FollowAccent(engine::Color accent) {
  onColor = accent;
  // Before its first step the switch has not read the stored state; it shows it then.
  if (started_) Show();
}

void ReducedMotionOption::ToggleReducedMotion() {
  SetReducedMotion(!reducedMotion);
}

void ReducedMotionOption::SetReducedMotion(bool on) {
  reducedMotion = on;
  Show();
  if (engine::PreferenceStore* store = GetEngine().Service<engine::PreferenceStore>()) {
    store->SetInt(DisplayOptions::ReducedMotionKey, on ? 1 : 0);
    store->Flush();
  }
}

void ReducedMotionOption::Show() {
  if (switchTrack) switchTrack->color = reducedMotion ? onColor : offColor;
  if (stateText) stateText->text = reducedMotion ? "On" : "Off";
  if (switchKnob && knobOff_) {
    // "On" mirrors the authored knob to the other side of its track.
    engine::RectTransform& rect = switchKnob->Rect();
    rect = *knobOff_;
    if (reducedMotion) {
      rect.anchorMin.x = 1.0f - knobOff_->anchorMax.x;
      rect.anchorMax.x = 1.0f - knobOff_->anchorMin.x;
      rect.offsetMin.x = -knobOff_->offsetMax.x;
      rect.offsetMax.x = -knobOff_->offsetMin.x;
      rect.pivot.x = 1.0f - knobOff_->pivot.x;
    }
  }
}

}  // namespace game
