/*
 * Lays children out in a row or column, one axis at a time. CalculateInput gathers their sizes
 * into totals_ for the axis, and SetChildren turns those totals into positions and sizes, so it
 * needs CalculateInput to have run first for the same axis and children. Along the line the
 * children share the space; across it each is fitted into the inner size by itself.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>

namespace engine {

namespace {
float Size(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

// With 100 available, padding of 10 on both sides, 40 required and a fraction of 0.5, the surplus
// is 40 and the start 30. A negative surplus moves the start to before the padding unless the
// fraction is 0.
float LayoutGroup::StartOffset(int axis, float requiredSpace, float available) const {
  const float surplus = available - (requiredSpace + padding.Along(axis));
  return padding.Start(axis) + surplus * AnchorFraction(childAlignment, axis);
}

LayoutInput HorizontalOrVerticalLayoutGroup::ChildSizes(const LayoutItem& child, int axis) const {
  LayoutInput sizes;
  if (ControlSize(axis)) {
    sizes = child.input[axis];
  } else {
    // The child's own size is both minimum and preferred, so squeezing the group does not shrink
    // its slot.
    sizes.min = child.ownSize[axis];
    sizes.preferred = sizes.min;
    sizes.flexible = 0.0f;
  }
  // Raises an inflexible child to a share of 1; a larger share stays as it is.
  if (ForceExpand(axis)) sizes.flexible = std::max(sizes.flexible, 1.0f);
  return sizes;
}

LayoutInput HorizontalOrVerticalLayoutGroup::CalculateInput(int axis, LayoutItems children,
                                                            Vec2 /*ownSize*/) {
  const float pad = padding.Along(axis);
  const bool across = vertical_ != (axis == 1);  // the axis the children are not lined up on
  LayoutInput total{pad, pad, 0.0f};
  for (const LayoutItem* child : children) {
    const LayoutInput sizes = ChildSizes(*child, axis);
    if (across) {
      // The padding is added per child because the running maximum already contains it.
      total.min = std::max(total.min, sizes.min + pad);
      total.preferred = std::max(total.preferred, sizes.preferred + pad);
      total.flexible = std::max(total.flexible, sizes.flexible);
    } else {
      total.min += sizes.min + spacing;
      total.preferred += sizes.preferred + spacing;
      total.flexible += sizes.flexible;
    }
  }
  if (!across && !children.empty()) {
    // The loop added a gap after each child, the last one included: two children 5 apart added 10,
    // and 5 comes off.
    total.min -= spacing;
    total.preferred -= spacing;
  }
  total.preferred = std::max(total.preferred, total.min);
  totals_[axis] = total;
  return total;
}

void HorizontalOrVerticalLayoutGroup::SetChildren(int axis, LayoutItems children, Vec2 ownSize) {
  const float size = Size(ownSize, axis);
  const bool control = ControlSize(axis);
  const float alignment = AnchorFraction(childAlignment, axis);
  const bool across = vertical_ != (axis == 1);
  const std::size_t count = children.size();
  auto child = [&](std::size_t i) -> LayoutItem& {
    return *children[reverseArrangement ? count - 1 - i : i];
  };

  if (across) {
    const float inner = size - padding.Along(axis);
    for (std::size_t i = 0; i < count; ++i) {
      LayoutItem& item = child(i);
      const LayoutInput sizes = ChildSizes(item, axis);
      const float maximum = sizes.flexible > 0.0f ? size : sizes.preferred;
      // With an inner size of 80, a minimum of 20 and a preferred size of 50, an inflexible child
      // gets 50 and a flexible one 80.
      const float required = std::clamp(inner, sizes.min, std::max(sizes.min, maximum));
      const float start = StartOffset(axis, required, size);
      if (control) {
        item.position[axis] = start;
        item.size[axis] = required;
      } else {
        item.size[axis] = item.ownSize[axis];
        // The child keeps its size and is aligned inside the slot it would have filled.
        item.position[axis] = start + (required - item.ownSize[axis]) * alignment;
      }
    }
    return;
  }

  const LayoutInput& total = totals_[axis];
  float pos = padding.Start(axis);
  float flexibleMultiplier = 0.0f;
  const float surplus = size - total.preferred;
  if (surplus > 0.0f) {
    if (total.flexible == 0.0f) {
      // StartOffset adds the padding itself, so it is taken off the total here.
      pos = StartOffset(axis, total.preferred - padding.Along(axis), size);
    } else {
      // A size of 200 against a preferred 140 with 3 shares gives 20 a share; a child with 2 grows
      // by 40.
      flexibleMultiplier = surplus / total.flexible;
    }
  }
  float minMaxLerp = 0.0f;
  // Equal totals would divide by zero. At size 100 between a minimum of 80 and a preferred 120
  // this is 0.5, so each child gets half of its own range; below the minimum it stays 0 and the
  // children run over.
  if (total.min != total.preferred)
    minMaxLerp = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);

  for (std::size_t i = 0; i < count; ++i) {
    LayoutItem& item = child(i);
    const LayoutInput sizes = ChildSizes(item, axis);
    float childSize = sizes.min + (sizes.preferred - sizes.min) * minMaxLerp;
    childSize += sizes.flexible * flexibleMultiplier;
    if (control) {
      item.position[axis] = pos;
      item.size[axis] = childSize;
    } else {
      item.size[axis] = item.ownSize[axis];
      item.position[axis] = pos + (childSize - item.ownSize[axis]) * alignment;
    }
    pos += childSize + spacing;
  }
}

}  // namespace engine
