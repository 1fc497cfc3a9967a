#pragma once

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_component.h"

namespace engine {

// The base of the controls (button, slider, input field): whether it reacts, the graphic
// that shows its state, and the tints of those states.
class Selectable : public UiComponent {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // when never set: the graphic on the control's own node
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Its own flag, enabled and active, and every fade group above it interactable.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }
  Graphic* TargetGraphic() const;

  // Pointer steps, called by the UI system. Positions are canvas coordinates.
  virtual void OnPointerDown(Vec2 /*position*/) {}
  virtual void OnDrag(Vec2 /*position*/) {}
  virtual void OnPointerUp(Vec2 /*position*/) {}
  // A press and a release on this control, while it is interactable.
  virtual void OnClick(Vec2 /*position*/) {}
  // Whether pointer moves while pressed belong to this control (a slider's handle) rather
  // than to an enclosing scroll view.
  virtual bool TakesDrag() const { return false; }

  // Called by every layout of the control's node, before its children are laid out: shows the
  // state on the target graphic. `groupsInteractable` is what the fade groups above allow.
  virtual void RefreshVisuals(bool groupsInteractable);

  void SetPressed(bool pressed) {
    if (pressed_ == pressed) return;
    pressed_ = pressed;
    OnPressedChanged();
  }

 protected:
  Selectable() : UiComponent(UiKind::Selectable) {}
  void OnDisable() override { SetPressed(false); }
  // After every change of IsPressed(): a press begins, ends, or is cancelled.
  virtual void OnPressedChanged() {}

 private:
  bool pressed_ = false;
};

// Whether the fade groups on `node` and its ancestors let controls react.
bool GroupsAllowInteraction(const SceneNode& node);

}  // namespace engine
