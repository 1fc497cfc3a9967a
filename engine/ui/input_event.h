#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/geometry.h"

namespace engine {

// Keys the interface reacts to. The platform layer maps its own keys (and shortcuts such as
// Ctrl+V or Cmd+V) onto these.
enum class KeyCode : std::uint8_t {
  Escape,
  Back,  // Android's back key
  Enter,
  Backspace,
  Delete,
  Left,
  Right,
  Home,
  End,
  SelectAll,
  Copy,
  Cut,
  Paste,
};

enum class InputEventType : std::uint8_t {
  PointerDown,
  PointerMove,
  PointerUp,
  Wheel,
  Key,
  TextInput
};

// One input event. Positions are in canvas coordinates (logical pixels, y down); the platform
// layer converts window or touch coordinates with CanvasViewport.
struct InputEvent {
  InputEventType type = InputEventType::PointerMove;
  Vec2 position;
  float wheel = 0.0f;  // steps; positive scrolls up, towards the start of the content
  KeyCode key = KeyCode::Escape;
  bool shift = false;  // with Left, Right, Home, End: extend the selection
  std::string text;    // TextInput: UTF-8
};

// Events waiting for the next input phase of the frame, in arrival order. Mouse and touch
// share one pointer.
class InputQueue {
 public:
  void PointerDown(Vec2 position) { Push(At(InputEventType::PointerDown, position)); }
  void PointerMove(Vec2 position) { Push(At(InputEventType::PointerMove, position)); }
  void PointerUp(Vec2 position) { Push(At(InputEventType::PointerUp, position)); }
  void Wheel(float steps) {
    InputEvent event = At(InputEventType::Wheel, {});
    event.wheel = steps;
    Push(std::move(event));
  }
  void Key(KeyCode key, bool shift = false) {
    InputEvent event = At(InputEventType::Key, {});
    event.key = key;
    event.shift = shift;
    Push(std::move(event));
  }
  void TextInput(std::string utf8) {
    InputEvent event = At(InputEventType::TextInput, {});
    event.text = std::move(utf8);
    Push(std::move(event));
  }
  // A press and release at one place.
  void Tap(Vec2 position) {
    PointerDown(position);
    PointerUp(position);
  }

  void Push(InputEvent event) { events_.push_back(std::move(event)); }
  bool Empty() const { return events_.empty(); }
  std::vector<InputEvent> Take() { return std::exchange(events_, {}); }

 private:
  static InputEvent At(InputEventType type, Vec2 position) {
    InputEvent event;
    event.type = type;
    event.position = position;
    return event;
  }

  std::vector<InputEvent> events_;
};

}  // namespace engine
