/*
 * Works out, one axis at a time, how much room a layout group needs and where its children go,
 * either lined up in a box or in grid cells. CalculateInput reports the group's sizes, and
 * SetChildren then writes position and size into the items. For a box, the first must run before
 * the second on the same axis, because BoxInput leaves its sums in totals_ and BoxChildren shares
 * out the space from them. A grid stores nothing between the calls, but the height of one without
 * a fixed count depends on `ownSize.x`, so the width must be settled first.
 */
#include "engine/ui/group_arrangement.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

namespace {

float Of(Vec2 v, int axis) {
  return axis == 0 ? v.x : v.y;
}

// Rounds up: 7 children at 3 per line need 3 lines. The sum is made in long long because `per` can
// be the INT_MAX that CellsThatFit returns.
int CeilDiv(int count, int per) {
  if (per <= 0) return count;
  return static_cast<int>((static_cast<long long>(count) + per - 1) / per);
}

// Puts the child at `start` along the axis in a slot `slot` long: a group that controls its
// children's sizes gives the child the slot's; otherwise the child keeps its own and is aligned
// within the slot.
void PlaceInSlot(LayoutItem& item, int axis, float start, float slot, bool control,
                 float alignment) {
  if (control) {
    item.position[axis] = start;
    item.size[axis] = slot;
  } else {
    item.size[axis] = item.ownSize[axis];
    // A child 40 long in a slot of 100 with alignment 0.5 begins 30 after the slot's start.
    item.position[axis] = start + (slot - item.ownSize[axis]) * alignment;
  }
}

}  // namespace

LayoutInput GroupArrangement::CalculateInput(int axis, LayoutItems children, Vec2 ownSize) {
  return kind == Kind::Box ? BoxInput(axis, children) : GridInput(axis, children, ownSize);
}

void GroupArrangement::SetChildren(int axis, LayoutItems children, Vec2 ownSize) const {
  if (kind == Kind::Box) {
    BoxChildren(axis, children, ownSize);
  } else {
    GridChildren(axis, children, ownSize);
  }
}

// `required` leaves the padding out, while `available` includes it. With 200 available, padding of
// 10 on each side and 100 required, the surplus is 80, and a fraction of 0.5 gives 10 + 40 = 50. A
// negative surplus moves the start back by the same fraction.
float GroupArrangement::StartOffset(int axis, float required, float available) const {
  const float surplus = available - (required + padding.Along(axis));
  return padding.Start(axis) + surplus * AnchorFraction(childAlignment, axis);
}

LayoutInput GroupArrangement::ChildSizes(const LayoutItem& child, int axis) const {
  LayoutInput sizes;
  if (controlSize[axis]) {
    sizes = child.input[axis];
  } else {
    // A child whose size the group does not control cannot shrink or grow, so its own size is both
    // minimum and preferred.
    sizes.min = child.ownSize[axis];
    sizes.preferred = sizes.min;
    sizes.flexible = 0.0f;
  }
  // Expanding gives the child at least one share of the surplus. If its size is not controlled,
  // only its slot grows.
  if (forceExpand[axis]) sizes.flexible = std::max(sizes.flexible, 1.0f);
  return sizes;
}

LayoutInput GroupArrangement::BoxInput(int axis, LayoutItems children) {
  const float pad = padding.Along(axis);
  const bool across = vertical != (axis == 1);  // the axis the children are not lined up on
  LayoutInput total{pad, pad, 0.0f};
  for (const LayoutItem* child : children) {
    const LayoutInput sizes = ChildSizes(*child, axis);
    if (across) {
      // Across the line the largest child decides; along it, the sizes add up.
      total.min = std::max(total.min, sizes.min + pad);
      total.preferred = std::max(total.preferred, sizes.preferred + pad);
      total.flexible = std::max(total.flexible, sizes.flexible);
    } else {
      total.min += sizes.min + spacing;
      total.preferred += sizes.preferred + spacing;
      total.flexible += sizes.flexible;
    }
  }
  // The loop added a spacing after every child, one too many: three children need two gaps. With
  // no children there is none to take back.
  if (!across && !children.empty()) {
    total.min -= spacing;
    total.preferred -= spacing;
  }
  // A child may report a minimum above its preferred size; this keeps the range that BoxChildren
  // interpolates over from being negative.
  total.preferred = std::max(total.preferred, total.min);
  totals_[axis] = total;
  return total;
}

void GroupArrangement::BoxChildren(int axis, LayoutItems children, Vec2 ownSize) const {
  const float size = Of(ownSize, axis);
  const bool control = controlSize[axis];
  const float alignment = AnchorFraction(childAlignment, axis);
  const bool across = vertical != (axis == 1);
  const std::size_t count = children.size();
  // Reversing changes only the order in which children take their places, not the list.
  auto child = [&](std::size_t i) -> LayoutItem& { return *children[reverse ? count - 1 - i : i]; };

  if (across) {
    const float inner = size - padding.Along(axis);
    for (std::size_t i = 0; i < count; ++i) {
      LayoutItem& item = child(i);
      const LayoutInput sizes = ChildSizes(item, axis);
      // A flexible child fills the inner room and any other stops at its preferred size, but
      // neither goes below its minimum. With 80 inside, a minimum of 20 and a preferred size of
      // 50, the child gets 50, or 80 if flexible; a minimum of 100 gives 100 and overflows.
      const float maximum = sizes.flexible > 0.0f ? size : sizes.preferred;
      const float required = std::clamp(inner, sizes.min, std::max(sizes.min, maximum));
      PlaceInSlot(item, axis, StartOffset(axis, required, size), required, control, alignment);
    }
    return;
  }

  const LayoutInput& total = totals_[axis];
  float pos = padding.Start(axis);
  float flexibleMultiplier = 0.0f;
  const float surplus = size - total.preferred;
  if (surplus > 0.0f) {
    if (total.flexible == 0.0f) {
      // Nobody takes the surplus, so the whole line is aligned in it. The padding comes off
      // because StartOffset adds it itself.
      pos = StartOffset(axis, total.preferred - padding.Along(axis), size);
    } else {
      // A surplus of 60 over flexible values 1 and 2 gives 20 per unit, so the children grow by 20
      // and 40.
      flexibleMultiplier = surplus / total.flexible;
    }
  }
  // How far the children get from minimum to preferred: totals of 100 and 200 in a size of 150
  // give 0.5. Equal totals are left out to avoid dividing by zero.
  float minMaxLerp = 0.0f;
  if (total.min != total.preferred)
    minMaxLerp = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);

  for (std::size_t i = 0; i < count; ++i) {
    LayoutItem& item = child(i);
    const LayoutInput sizes = ChildSizes(item, axis);
    float childSize = sizes.min + (sizes.preferred - sizes.min) * minMaxLerp;
    childSize += sizes.flexible * flexibleMultiplier;
    PlaceInSlot(item, axis, pos, childSize, control, alignment);
    // Moves on by the slot, not by the child's own size, so a child that is not controlled still
    // keeps its share of the surplus.
    pos += childSize + spacing;
  }
}

int GroupArrangement::CellsThatFit(int axis, float available) const {
  const float step = Of(grid.cellSize, axis) + Of(grid.spacing, axis);
  if (step <= 0.0f) return INT_MAX;
  // The last cell needs no gap after it, so one gap is added to the room: 320 wide with cells of
  // 100 and gaps of 10 gives 330 / 110 = 3 cells. The small extra keeps rounding errors from
  // losing a cell that fits exactly.
  const float room = available - padding.Along(axis) + Of(grid.spacing, axis) + 0.001f;
  return std::max(1, static_cast<int>(std::floor(room / step)));
}

LayoutInput GroupArrangement::GridInput(int axis, LayoutItems children, Vec2 ownSize) const {
  const int count = static_cast<int>(children.size());
  const int fixed = std::max(1, grid.constraintCount);
  int minCells = 1;
  int preferredCells = 1;
  if (axis == 0) {
    if (grid.constraint == GridConstraint::FixedColumnCount) {
      minCells = preferredCells = fixed;
    } else if (grid.constraint == GridConstraint::FixedRowCount) {
      minCells = preferredCells = CeilDiv(count, fixed);
    } else {
      minCells = 1;
      // Prefers a roughly square grid, 4 columns for 10 children, yet can be squeezed to one
      // column.
      preferredCells = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
  } else {
    if (grid.constraint == GridConstraint::FixedColumnCount) {
      minCells = CeilDiv(count, fixed);
    } else if (grid.constraint == GridConstraint::FixedRowCount) {
      minCells = fixed;
    } else {
      minCells = CeilDiv(count, CellsThatFit(0, ownSize.x));
    }
    preferredCells = minCells;
  }
  const auto space = [&](int cells) {
    // There is one gap fewer than cells: 3 cells of 50 with gaps of 10 and 20 of padding take 190.
    return padding.Along(axis) +
           (Of(grid.cellSize, axis) + Of(grid.spacing, axis)) * static_cast<float>(cells) -
           Of(grid.spacing, axis);
  };
  return {space(minCells), space(std::max(minCells, preferredCells)), 0.0f};
}

void GroupArrangement::GridChildren(int axis, LayoutItems children, Vec2 ownSize) const {
  const int count = static_cast<int>(children.size());
  // The clamps below need an upper bound of at least 1, which no children would not give.
  if (count == 0) return;
  const int fixed = std::max(1, grid.constraintCount);
  int cellsX = 1;
  int cellsY = 1;
  if (grid.constraint == GridConstraint::FixedColumnCount) {
    cellsX = fixed;
    cellsY = CeilDiv(count, cellsX);
  } else if (grid.constraint == GridConstraint::FixedRowCount) {
    cellsY = fixed;
    cellsX = CeilDiv(count, cellsY);
  } else {
    cellsX = CellsThatFit(0, ownSize.x);
    cellsY = CellsThatFit(1, ownSize.y);
  }

  int perMainAxis = 0;
  int actualX = 0;
  int actualY = 0;
  // `perMainAxis` is how many children fill a line before the next begins. The actual counts are
  // limited to the cells in use, so 3 children in a row with room for 5 are aligned as a block of
  // 3.
  if (grid.startAxis == GridAxis::Horizontal) {
    perMainAxis = cellsX;
    actualX = std::clamp(cellsX, 1, count);
    actualY = std::clamp(cellsY, 1, CeilDiv(count, perMainAxis));
  } else {
    perMainAxis = cellsY;
    actualY = std::clamp(cellsY, 1, count);
    actualX = std::clamp(cellsX, 1, CeilDiv(count, perMainAxis));
  }
  const int actual = axis == 0 ? actualX : actualY;
  const float cell = Of(grid.cellSize, axis);
  const float gap = Of(grid.spacing, axis);
  const float required = static_cast<float>(actual) * cell + static_cast<float>(actual - 1) * gap;
  const float start = StartOffset(axis, required, Of(ownSize, axis));
  const int corner = static_cast<int>(grid.startCorner);
  // Odd corner values fill from the far end horizontally, and values 2 and 3 do so vertically.
  const bool flip = axis == 0 ? corner % 2 == 1 : corner / 2 == 1;
  const bool mainIsThisAxis = (grid.startAxis == GridAxis::Horizontal) == (axis == 0);

  for (int i = 0; i < count; ++i) {
    // With 3 per line, child 4 gets index 1 along the line and 1 across lines. Flipping mirrors it
    // within the block, so 0 of 3 becomes 2.
    int index = mainIsThisAxis ? i % perMainAxis : i / perMainAxis;
    if (flip) index = actual - 1 - index;
    LayoutItem& item = *children[static_cast<std::size_t>(i)];
    item.position[axis] = start + (cell + gap) * static_cast<float>(index);
    // The cell's size replaces the child's own; a grid does not look at what its children ask for.
    item.size[axis] = cell;
  }
}

}  // namespace engine
