#pragma once

#include <cstdint>

#include "engine/core/geometry.h"

namespace engine {

// Where a node sits inside its parent's rectangle. Anchors are fractions of the parent
// (0,0 = top left, 1,1 = bottom right); `offsetMin`/`offsetMax` move the anchored corners in
// logical pixels; `pivot` is the node's own reference point for sizing and positioning.
// The layout pass writes `rect` (the result, in canvas coordinates); nobody else should.
struct RectTransform {
  Vec2 anchorMin{0.0f, 0.0f};
  Vec2 anchorMax{1.0f, 1.0f};
  Vec2 offsetMin{0.0f, 0.0f};
  Vec2 offsetMax{0.0f, 0.0f};
  Vec2 pivot{0.5f, 0.5f};

  Rect rect;  // computed

  // Also the layout pass's: the extent of what this node and everything below it may draw
  // (its rectangle, its label's text, its descendants'), so that a walk for drawing or for the
  // pointer can pass over a subtree wholly outside what it looks at. Trusted only while `rect`
  // is still the rectangle it was worked out with.
  Rect bounds;
  Rect boundsOf;
  bool boundsSet = false;
  bool BoundsKnown() const { return boundsSet && boundsOf == rect; }

  // The tree revision (TreeRevision) at which the layout last found the extents of the node's
  // active children in order from top to bottom (tops and bottoms never going back up), as a
  // list's rows are: a walk then finds the rows across a band by halving (ChildrenAcross).
  std::uint64_t childrenOrderedAt = 0;

  // Inside a scroll view's content, the layout leaves the tops it worked out before the content
  // was scrolled, and the content's slot of ContentShift: `rect` and `bounds` are those tops
  // less the slot's shift, brought up to date by Follow when the node's rectangle is read.
  std::uint32_t shiftSlot = 0;
  std::uint32_t shiftVersion = 0;
  float laidTop = 0.0f;
  float laidBoundsTop = 0.0f;
  float laidBoundsOfTop = 0.0f;

  // Where the layout put the top, before any scroll moved it.
  float LaidOutTop() const { return shiftSlot != 0 ? laidTop : rect.y; }
  // The layout's writes: `laidOut` and `laidBounds` before the shift of `slot` (0: none).
  void Lay(const Rect& laidOut, std::uint32_t slot);
  void LayBounds(const Rect& laidBounds);
  // Moves `rect` and `bounds` to the slot's current shift, if it changed since.
  void Follow();
};

}  // namespace engine
