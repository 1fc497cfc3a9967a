/*
 * Ties the interface toolkit to the engine's frame. The input phase drops stale focus and presses,
 * then drains the queue: pointer and wheel events go to the pointer tracker, keys and text to the
 * focused field. The layout phase runs one pass per canvas root. Focus also switches the host's
 * text input and decides whether the next frame is due at once.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"

namespace engine {

UiSystem::UiSystem(Engine& engine, Vec2 canvasSize) : engine_(engine), canvasSize_(canvasSize) {
  engine_.AddSystem(*this);
  engine_.GetServices().Provide<UiSystem>(this);
}

UiSystem::~UiSystem() {
  engine_.RemoveSystem(*this);
  // Another UiSystem may have taken over the service since, and its registration must stay.
  if (engine_.Service<UiSystem>() == this) engine_.GetServices().Provide<UiSystem>(nullptr);
}

InputField* UiSystem::Focused() const {
  return focused_.Get();
}

void UiSystem::SetFocus(InputField* field) {
  InputField* previous = focused_.Get();
  if (previous == field) return;
  // Stored before either field is told, so Focused() already gives the new one during both calls.
  // Moving straight between two fields starts text input again at the new rectangle without
  // stopping it first.
  focused_ = field;
  if (previous) previous->SetFocusedState(false);
  if (field) {
    field->SetFocusedState(true);
    Host().StartTextInput(field->Node().Rect().rect);
  } else {
    Host().StopTextInput();
  }
}

void UiSystem::SetTextInputHost(TextInputHost* host) {
  host_ = host;
}

void UiSystem::OnInput(Engine&) {
  ProcessInput();
}

void UiSystem::ProcessInput() {
  // A focused field that was hidden or switched off no longer takes the keyboard.
  if (InputField* field = focused_.Get(); field && !field->IsActiveAndEnabled()) SetFocus(nullptr);
  // The reference is set but yields no field. SetFocus(nullptr) would return early here, as null
  // equals null, and leave text input running.
  if (!focused_.Get() && focused_.IsSet()) {
    focused_.Reset();
    Host().StopTextInput();
  }
  if (Selectable* pressed = pointer_.PressedControl(); pressed && !pressed->IsActiveAndEnabled())
    pointer_.Cancel();
  for (const InputEvent& event : input_.Take()) Dispatch(event);
}

void UiSystem::Dispatch(const InputEvent& event) {
  switch (event.type) {
    case InputEventType::PointerDown:
      pointer_.Down(engine_, *this, event.position);
      break;
    case InputEventType::PointerMove:
      pointer_.Move(event.position);
      break;
    case InputEventType::PointerUp:
      pointer_.Up(engine_, event.position);
      break;
    case InputEventType::Wheel:
      pointer_.Wheel(engine_, event.wheel);
      break;
    case InputEventType::Key:
      HandleKey(event);
      break;
    case InputEventType::TextInput:
      if (InputField* field = focused_.Get()) field->InsertText(event.text);
      break;
  }
}

void UiSystem::HandleKey(const InputEvent& event) {
  InputField* field = focused_.Get();
  const bool back = event.key == KeyCode::Escape || event.key == KeyCode::Back;
  if (field) {
    // Back first closes the keyboard, as it does on a phone.
    field->HandleKey(event.key, event.shift, &Host());
    // A focused field takes every key, so Back can't also press a button.
    return;
  }
  if (back) {
    if (Button* button = FindBackControl(engine_)) {
      button->Press();
    } else {
      // Said, so that a designer (or a test) can tell a blocked back press from a lost one.
      Log::Info("Back: no back control on top, nothing happens.");
    }
  }
}

void UiSystem::OnLayout(Engine&) {
  LayoutNow();
}

double UiSystem::NextFrameDue(const Engine&) const {
  return focused_.Get() ? 0.0 : Component::kNothingDue;
}

void UiSystem::LayoutNow() {
  CollectCanvasRoots(engine_, roots_);
  const Rect canvas = CanvasRect();
  nextPasses_.clear();
  for (SceneNode* root : roots_) {
    // Entries whose pass was already moved out are skipped, so no pass is used twice.
    auto kept = std::find_if(passes_.begin(), passes_.end(), [root](const TreePass& tree) {
      return tree.root == root && tree.pass;
    });
    nextPasses_.push_back(
        {root, kept != passes_.end() ? std::move(kept->pass) : std::make_unique<LayoutPass>()});
    nextPasses_.back().pass->Run(*root, canvas, false);
  }
  // Passes of vanished trees now sit in nextPasses_ and are freed by the next layout's clear().
  std::swap(passes_, nextPasses_);
}

}  // namespace engine
