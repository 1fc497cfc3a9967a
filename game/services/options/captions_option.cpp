#include "game/services/options/captions_option.h"

#include "engine/core/engine.h"
#include "engine/core/unset_references.h"
#include "engine/io/preference_store.h"
#include "game/services/options/display_options.h"
#include "game/services/theme/theme_accent.h"

namespace game {

void CaptionsOption::OnStart() {
  engine::ReportUnsetReferences("CaptionsOption", {{"switchButton", bool(switchButton)}});
  if (switchKnob) knobOff_ = switchKnob->Rect();
  captions = DisplayOptions::Captions(GetEngine());
  started_ = true;
  Show();
  if (switchButton) switchButton->onClick.AddListener(this, &CaptionsOption::ToggleCaptions);
}

void CaptionsOption::OnCreate() {
  ThemeAccent& accent = ThemeAccent::Of(GetEngine());
  accent.Changed.Add(this, &CaptionsOption::FollowAccent);
  if (accent.Accent()) onColor = *accent.Accent();
}

void CaptionsOption::OnDestroy() {
  if (!HasEngine()) return;
  if (ThemeAccent* accent = ThemeAccent::Instance(GetEngine()))
    accent->Changed.Remove(this, &CaptionsOption::FollowAccent);
}

void CaptionsOption::FollowAccent(engine::Color accent) {
  onColor = accent;
  if (started_) Show();
}

void CaptionsOption::ToggleCaptions() {
  SetCaptions(!captions);
}

void CaptionsOption::SetCaptions(bool on) {
  captions = on;
  Show();
  if (engine::PreferenceStore* store = GetEngine().Service<engine::PreferenceStore>()) {
    store->SetInt(DisplayOptions::CaptionsKey, on ? 1 : 0);
    store->Flush();
  }
}

void CaptionsOption::Show() {
  if (switchTrack) switchTrack->color = captions ? onColor : offColor;
  if (stateText) stateText->text = captions ? "On" : "Off";
  if (switchKnob && knobOff_) {
    engine::RectTransform& rect = switchKnob->Rect();
    rect = *knobOff_;
    if (captions) {
      rect.anchorMin.x = 1.0f - knobOff_->anchorMax.x;
      rect.anchorMax.x = 1.0f - knobOff_->anchorMin.x;
      rect.offsetMin.x = -knobOff_->offsetMax.x;
      rect.offsetMax.x = -knobOff_->offsetMin.x;
      rect.pivot.x = 1.0f - knobOff_->pivot.x;
    }
  }
}

}  // namespace game
