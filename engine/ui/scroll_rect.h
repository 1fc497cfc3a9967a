#pragma once

#include <cstdint>

#include "engine/core/ref.h"
#include "engine/core/scene_node.h"
#include "engine/ui/ui_component.h"

namespace engine {

// A vertical scroll view: `content` (usually grown by a content size fitter) moves up and
// down inside `viewport` (this node when not set; give the viewport a Mask to clip). The
// scroll position is clamped so that the content never leaves a gap at either end. Mouse
// wheel and pointer drags scroll it; a drag that starts on a button scrolls once the pointer
// has moved a few pixels, and the button then does not click.
class ScrollRect : public UiComponent {
 public:
  ScrollRect() : UiComponent(UiKind::ScrollRect) {}

  Ref<SceneNode> content;
  Ref<SceneNode> viewport;
  bool vertical = true;
  // While the view is at the bottom it stays there as the content grows, as a chat does; once
  // scrolled up it stays put until scrolled back down.
  bool keepToBottom = false;
  float scrollSensitivity = 40.0f;  // pixels per wheel step

  SceneNode& ViewportNode() const;

  // Pixels the content is moved up from its resting place, 0 .. MaxScrollOffset().
  float ScrollOffset() const { return offset_; }
  float MaxScrollOffset() const { return maxOffset_; }
  // Positive moves towards the end of the content. Takes effect at the next layout.
  void ScrollBy(float pixels);
  // 1 at the top, 0 at the bottom.
  float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float position);
  void ScrollToTop() { SetVerticalNormalizedPosition(1.0f); }
  void ScrollToBottom() { SetVerticalNormalizedPosition(0.0f); }
  bool IsAtBottom() const { return atBottom_; }

  // Called by the layout pass with the content's new scroll range; returns the offset to use.
  float ResolveOffset(float maxOffset);
  // The content's slot of ContentShift: a scroll moves the content by its shift, not by
  // writing every rectangle in it.
  std::uint32_t ShiftSlot();

 private:
  std::uint32_t shiftSlot_ = 0;
  float offset_ = 0.0f;
  float maxOffset_ = 0.0f;
  bool atBottom_ = true;
  bool hasRequest_ = false;
  float requestedPosition_ = 1.0f;
};

}  // namespace engine
