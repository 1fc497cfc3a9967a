/*
 * Keeps a vertical scroll offset between zero and the range last reported by the layout. Scroll
 * calls work against that range, and ResolveOffset settles the offset again once the new range is
 * known.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>

#include "engine/core/content_shift.h"

namespace engine {

namespace {
// Closer than this to the end counts as at the end, so rounding never unpins a chat.
constexpr float kBottomSlack = 0.5f;
}  // namespace

SceneNode& ScrollRect::ViewportNode() const {
  SceneNode* node = viewport.Get();
  return node ? *node : Node();
}

void ScrollRect::ScrollBy(float pixels) {
  if (!vertical) return;
  hasRequest_ = false;
  offset_ = std::clamp(offset_ + pixels, 0.0f, maxOffset_);
  atBottom_ = offset_ >= maxOffset_ - kBottomSlack;
}

float ScrollRect::VerticalNormalizedPosition() const {
  if (hasRequest_) return requestedPosition_;
  return maxOffset_ > 0.0f ? 1.0f - offset_ / maxOffset_ : 1.0f;
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
  requestedPosition_ = std::clamp(position, 0.0f, 1.0f);
  hasRequest_ = true;
  // Provisional, from the old range: ResolveOffset works it out again from the kept request, so
  // ScrollToBottom right after adding an item still reaches the new end.
  offset_ = (1.0f - requestedPosition_) * maxOffset_;
  atBottom_ = requestedPosition_ <= 0.0f;
}

float ScrollRect::ResolveOffset(float maxOffset) {
  maxOffset_ = std::max(0.0f, maxOffset);
  if (hasRequest_) {
    offset_ = (1.0f - requestedPosition_) * maxOffset_;
    hasRequest_ = false;
  } else if (keepToBottom && atBottom_) {
    // atBottom_ still describes the old range here: at 100 of 100, growth to 150 moves the offset
    // to 150.
    offset_ = maxOffset_;
  }
  offset_ = std::clamp(offset_, 0.0f, maxOffset_);
  atBottom_ = offset_ >= maxOffset_ - kBottomSlack;
  return offset_;
}

std::uint32_t ScrollRect::ShiftSlot() {
  if (shiftSlot_ == 0) shiftSlot_ = ContentShift::NewSlot();
  return shiftSlot_;
}

}  // namespace engine
