/*
 * Turns one pointer's press, movement and release into calls on the control and scroll view under
 * it. Down records both candidates, Move decides whether the gesture drags the control, scrolls
 * the view or just updates the pressed look, and Up clicks if the release lands on the pressed
 * control. Both are fetched from their Refs again in each call and tested for null before use.
 */
#include "engine/ui/pointer_input.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace engine {

void PointerInput::Down(Engine& engine, UiSystem& ui, Vec2 position) {
  // A press still open ends here, so its control loses the pressed look without a click.
  Cancel();
  position_ = pressPosition_ = position;
  down_ = true;
  SceneNode* hit = RaycastTopmost(engine, position);
  Selectable* control = ControlFor(hit);
  scroll_ = ScrollRectFor(hit);
  if (InputField* focused = ui.Focused(); focused && focused != control) focused->Unfocus();
  if (control && control->IsInteractable()) {
    pressed_ = control;
    control->SetPressed(true);
    control->OnPointerDown(position);
  }
}

void PointerInput::Move(Vec2 position) {
  const Vec2 delta = position - position_;
  position_ = position;
  if (!down_) return;
  Selectable* control = pressed_.Get();
  // A control that takes drags keeps the gesture even while it is not interactable, so the scroll
  // view around it stays put.
  if (control && control->TakesDrag()) {
    if (control->IsInteractable()) control->OnDrag(position);
    return;
  }
  ScrollRect* scroll = scroll_.Get();
  if (scroll && !scrolling_) {
    const Vec2 moved = position - pressPosition_;
    if (std::hypot(moved.x, moved.y) >= kDragThreshold) {
      scrolling_ = true;
      if (control) control->SetPressed(false);
      // With no pressed control left, Up returns early and the scroll cannot end in a click.
      pressed_.Reset();
      control = nullptr;
      // The whole way from the press scrolls, so the content follows the finger exactly.
      scroll->ScrollBy(-moved.y);
      return;
    }
  }
  if (scrolling_ && scroll) {
    scroll->ScrollBy(-delta.y);
    return;
  }
  // The pressed look follows whether the pointer is still over the control.
  if (control) control->SetPressed(control->Node().Rect().rect.Contains(position));
}

void PointerInput::Up(Engine& engine, Vec2 position) {
  position_ = position;
  Selectable* control = pressed_.Get();
  // The press is cleared before the callbacks run, so code they call finds no press in progress.
  const bool wasDown = down_;
  down_ = false;
  scrolling_ = false;
  pressed_.Reset();
  scroll_.Reset();
  if (!wasDown || !control) return;
  control->SetPressed(false);
  control->OnPointerUp(position);
  if (ControlFor(RaycastTopmost(engine, position)) == control && control->IsInteractable())
    control->OnClick(position);
}

void PointerInput::Wheel(Engine& engine, float steps) {
  if (ScrollRect* scroll = ScrollRectFor(RaycastTopmost(engine, position_)))
    scroll->ScrollBy(-steps * scroll->scrollSensitivity);
}

void PointerInput::Cancel() {
  if (Selectable* control = pressed_.Get()) control->SetPressed(false);
  pressed_.Reset();
  scroll_.Reset();
  down_ = false;
  scrolling_ = false;
}

}  // namespace engine
