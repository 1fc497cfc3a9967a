/*
 * Runs an on/off setting from creation to teardown. Creation takes the accent colour, the first
 * step reads the stored state and attaches the button, and each press goes through Toggle and Set,
 * which redraws before it stores. The state is the subclass's own field, reached by reference, so
 * both see one value.
 */
#include "game/services/options/stored_switch.h"

#include "engine/core/engine.h"
#include "engine/core/unset_references.h"
#include "engine/io/preference_store.h"
#include "game/services/theme/theme_accent.h"

namespace game {

void StoredSwitch::OnStart() {
  engine::ReportUnsetReferences(setting_.component, {{"switchButton", bool(switchButton)}});
  // Copied before the first Show, which starts from this copy each time and so never mirrors a
  // mirrored knob.
  if (switchKnob) knobOff_ = switchKnob->Rect();
  state_ = setting_.stored(GetEngine());
  started_ = true;
  Show();
  if (switchButton) switchButton->onClick.AddListener(this, &StoredSwitch::Toggle);
}

void StoredSwitch::OnCreate() {
  ThemeAccent& accent = ThemeAccent::Of(GetEngine());
  accent.Changed.Add(this, &StoredSwitch::FollowAccent);
  if (accent.Accent()) onColor = *accent.Accent();
}

void StoredSwitch::OnDestroy() {
  if (!HasEngine()) return;
  if (ThemeAccent* accent = ThemeAccent::Instance(GetEngine()))
    accent->Changed.Remove(this, &StoredSwitch::FollowAccent);
}

void StoredSwitch::FollowAccent(engine::Color accent) {
  onColor = accent;
  // Before its first step the switch has not read the stored state; it shows it then.
  if (started_) Show();
}

void StoredSwitch::Toggle() {
  Set(!state_);
}

void StoredSwitch::Set(bool on) {
  state_ = on;
  Show();
  if (engine::PreferenceStore* store = GetEngine().Service<engine::PreferenceStore>()) {
    store->SetInt(setting_.key, on ? 1 : 0);
    store->Flush();
  }
}

void StoredSwitch::Show() {
  if (switchTrack) switchTrack->color = state_ ? onColor : offColor;
  if (stateText) stateText->text = state_ ? "On" : "Off";
  if (switchKnob && knobOff_) {
    engine::RectTransform& rect = switchKnob->Rect();
    // "On" mirrors the authored knob to the other side of its track.
    rect = *knobOff_;
    // Min and max trade places as they are mirrored: anchors 0 to 0.4 become 0.6 to 1, and offsets
    // 4 and 30 become -30 and -4.
    if (state_) {
      rect.anchorMin.x = 1.0f - knobOff_->anchorMax.x;
      rect.anchorMax.x = 1.0f - knobOff_->anchorMin.x;
      rect.offsetMin.x = -knobOff_->offsetMax.x;
      rect.offsetMax.x = -knobOff_->offsetMin.x;
      rect.pivot.x = 1.0f - knobOff_->pivot.x;
    }
  }
}

}  // namespace game
