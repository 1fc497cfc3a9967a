#pragma once

#include "engine/core/geometry.h"

namespace engine {

class Button;
class Engine;
class ScrollRect;
class SceneNode;
class Selectable;

// The node of the topmost graphic under `position` that takes the pointer: an enabled image or
// label marked as raycast target, not clipped away by a mask, not under a fade group that lets
// the pointer through. Null when the pointer is over nothing.
SceneNode* RaycastTopmost(Engine& engine, Vec2 position);

// The control that receives a press on `hit`: the nearest one on the node or its ancestors,
// interactable or not (a disabled control swallows the press; it does not pass it on).
Selectable* ControlFor(SceneNode* hit);
// The scroll view that a drag or the wheel on `hit` scrolls.
ScrollRect* ScrollRectFor(SceneNode* hit);

// The button that Escape and the back key press: the topmost visible, interactable button
// marked as the back control that is not covered, or null. Covered means that something drawn
// over it takes a tap at its centre (a call screen, a dialog's backdrop): what covers the
// screen either brings a back control of its own, which is then the topmost, or blocks back.
Button* FindBackControl(Engine& engine);

}  // namespace engine
