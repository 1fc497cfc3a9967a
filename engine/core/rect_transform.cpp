/*
 * Keeps a node's rectangle in step with scrolled content without a new layout: the layout's writes
 * store unshifted tops, and Follow subtracts the current shift from them. Lay must run before
 * LayBounds, which reads the rectangle and slot it set.
 */
#include "engine/core/rect_transform.h"

#include "engine/core/content_shift.h"

namespace engine {

void RectTransform::Lay(const Rect& laidOut, std::uint32_t slot) {
  rect = laidOut;
  laidTop = laidOut.y;
  shiftSlot = slot;
  if (slot == 0) return;
  shiftVersion = ContentShift::Version(slot);
  rect.y = laidTop - ContentShift::Of(slot);
}

void RectTransform::LayBounds(const Rect& laidBounds) {
  bounds = laidBounds;
  boundsOf = rect;
  boundsSet = true;
  laidBoundsTop = laidBounds.y;
  laidBoundsOfTop = LaidOutTop();
  if (shiftSlot != 0) bounds.y = laidBoundsTop - ContentShift::Of(shiftSlot);
}

void RectTransform::Follow() {
  const std::uint32_t version = ContentShift::Version(shiftSlot);
  if (version == shiftVersion) return;
  shiftVersion = version;
  // The same arithmetic as the layout's own write, so the same values bit for bit.
  const float shift = ContentShift::Of(shiftSlot);
  rect.y = laidTop - shift;
  bounds.y = laidBoundsTop - shift;
  // Moves along with `rect`, because BoundsKnown compares the two.
  boundsOf.y = laidBoundsOfTop - shift;
}

}  // namespace engine
