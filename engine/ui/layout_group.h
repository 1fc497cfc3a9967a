#pragma once

#include "engine/core/geometry.h"
#include "engine/ui/layout_item.h"
#include "engine/ui/text_anchor.h"
#include "engine/ui/ui_component.h"

namespace engine {

struct Padding {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;

  float Along(int axis) const { return axis == 0 ? left + right : top + bottom; }
  float Start(int axis) const { return axis == 0 ? left : top; }
};

// Places a node's active children (except those whose LayoutElement ignores layout). The
// layout pass calls it per axis, x first: `CalculateInput` bottom-up (the children's sizes are
// known, the group's own size is not yet), then `SetChildren` top-down (the group's size along
// the axis is final).
class LayoutGroup : public UiComponent {
 public:
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  virtual LayoutInput CalculateInput(int axis, LayoutItems children, Vec2 ownSize) = 0;
  virtual void SetChildren(int axis, LayoutItems children, Vec2 ownSize) = 0;

 protected:
  LayoutGroup() : UiComponent(UiKind::LayoutGroup) {}

  // Where content `requiredSpace` long (padding excluded) starts inside `available`.
  float StartOffset(int axis, float requiredSpace, float available) const;
};

// Children in a row (horizontal) or a column (vertical), `spacing` apart.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;
  bool childControlWidth = true;  // set the children's widths (else keep their own)
  bool childControlHeight = true;
  bool childForceExpandWidth = true;  // share out spare width, also to inflexible children
  bool childForceExpandHeight = true;
  bool reverseArrangement = false;

  LayoutInput CalculateInput(int axis, LayoutItems children, Vec2 ownSize) override;
  void SetChildren(int axis, LayoutItems children, Vec2 ownSize) override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool ControlSize(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
  bool ForceExpand(int axis) const {
    return axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  }
  LayoutInput ChildSizes(const LayoutItem& child, int axis) const;

  bool vertical_;
  LayoutInput totals_[2];
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine
