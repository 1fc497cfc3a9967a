/*
 * Sizes and places children in a grid of equal cells, one axis per call. CalculateInput turns a
 * cell count into the space the group asks for, and SetChildren later turns the group's size into
 * cell positions. Both take the count from the constraint or, when it is flexible, from the width
 * and height that CellsThatFit measures. The x pass has to be finished first, because a flexible
 * grid's height depends on its final width.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

namespace {
float Of(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }

// Rounds up, so 7 children at 3 per line take 3 lines. The sum is done in long long because `per`
// can be INT_MAX from CellsThatFit.
int CeilDiv(int count, int per) {
  if (per <= 0) return count;
  return static_cast<int>((static_cast<long long>(count) + per - 1) / per);
}
}  // namespace

// n cells need n - 1 gaps, so one gap is added to the room before dividing: with cells of 100,
// gaps of 10 and 320 available, 330 / 110 gives 3. The 0.001 keeps rounding from losing a cell
// that fits exactly.
int GridLayoutGroup::CellsThatFit(int axis, float available) const {
  const float step = Of(cellSize, axis) + Of(spacing, axis);
  if (step <= 0.0f) return INT_MAX;
  const float room = available - padding.Along(axis) + Of(spacing, axis) + 0.001f;
  return std::max(1, static_cast<int>(std::floor(room / step)));
}

LayoutInput GridLayoutGroup::CalculateInput(int axis, LayoutItems children, Vec2 ownSize) {
  const int count = static_cast<int>(children.size());
  const int fixed = std::max(1, constraintCount);
  int minCells = 1;
  int preferredCells = 1;
  if (axis == 0) {
    if (constraint == GridConstraint::FixedColumnCount) {
      minCells = preferredCells = fixed;
    } else if (constraint == GridConstraint::FixedRowCount) {
      minCells = preferredCells = CeilDiv(count, fixed);
    } else {
      minCells = 1;
      // Asks for a roughly square block: 10 children prefer 4 columns but accept 1.
      preferredCells = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
  } else {
    if (constraint == GridConstraint::FixedColumnCount) {
      minCells = CeilDiv(count, fixed);
    } else if (constraint == GridConstraint::FixedRowCount) {
      minCells = fixed;
    } else {
      minCells = CeilDiv(count, CellsThatFit(0, ownSize.x));
    }
    preferredCells = minCells;
  }
  const auto space = [&](int cells) {
    return padding.Along(axis) + (Of(cellSize, axis) + Of(spacing, axis)) *
                                     static_cast<float>(cells) -
           Of(spacing, axis);
  };
  return {space(minCells), space(std::max(minCells, preferredCells)), 0.0f};
}

void GridLayoutGroup::SetChildren(int axis, LayoutItems children, Vec2 ownSize) {
  const int count = static_cast<int>(children.size());
  // Also keeps the clamps below valid, whose upper bound must not be less than 1.
  if (count == 0) return;
  const int fixed = std::max(1, constraintCount);
  int cellsX = 1;
  int cellsY = 1;
  if (constraint == GridConstraint::FixedColumnCount) {
    cellsX = fixed;
    cellsY = CeilDiv(count, cellsX);
  } else if (constraint == GridConstraint::FixedRowCount) {
    cellsY = fixed;
    cellsX = CeilDiv(count, cellsY);
  } else {
    cellsX = CellsThatFit(0, ownSize.x);
    cellsY = CellsThatFit(1, ownSize.y);
  }

  int perMainAxis = 0;
  int actualX = 0;
  int actualY = 0;
  if (startAxis == GridAxis::Horizontal) {
    perMainAxis = cellsX;
    actualX = std::clamp(cellsX, 1, count);
    actualY = std::clamp(cellsY, 1, CeilDiv(count, perMainAxis));
  } else {
    perMainAxis = cellsY;
    actualY = std::clamp(cellsY, 1, count);
    actualX = std::clamp(cellsX, 1, CeilDiv(count, perMainAxis));
  }
  const int actual = axis == 0 ? actualX : actualY;
  const float cell = Of(cellSize, axis);
  const float gap = Of(spacing, axis);
  const float required = static_cast<float>(actual) * cell + static_cast<float>(actual - 1) * gap;
  const float start = StartOffset(axis, required, Of(ownSize, axis));
  const int corner = static_cast<int>(startCorner);
  // Right-hand corners have odd values and the lower ones are 2 and 3, so each axis reads its own
  // mirroring from the number.
  const bool flip = axis == 0 ? corner % 2 == 1 : corner / 2 == 1;

  for (int i = 0; i < count; ++i) {
    const bool mainIsThisAxis = (startAxis == GridAxis::Horizontal) == (axis == 0);
    int index = mainIsThisAxis ? i % perMainAxis : i / perMainAxis;
    if (flip) index = actual - 1 - index;
    LayoutItem& item = *children[static_cast<std::size_t>(i)];
    item.position[axis] = start + (cell + gap) * static_cast<float>(index);
    item.size[axis] = cell;
  }
}

}  // namespace engine
