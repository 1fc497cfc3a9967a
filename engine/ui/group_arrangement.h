#pragma once

#include <cstdint>

#include "engine/core/geometry.h"
#include "engine/ui/layout_item.h"
#include "engine/ui/text_anchor.h"

namespace engine {

struct Padding {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;

  float Along(int axis) const { return axis == 0 ? left + right : top + bottom; }
  float Start(int axis) const { return axis == 0 ? left : top; }
};

enum class GridCorner : std::uint8_t { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis : std::uint8_t { Horizontal, Vertical };
enum class GridConstraint : std::uint8_t { Flexible, FixedColumnCount, FixedRowCount };

// A grid's settings: what scene files set on a GridLayoutGroup, and what its arrangement keeps.
struct GridCells {
  Vec2 cellSize{100.0f, 100.0f};
  Vec2 spacing{0.0f, 0.0f};
  GridCorner startCorner = GridCorner::UpperLeft;
  GridAxis startAxis = GridAxis::Horizontal;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;
};

// How a layout group places its children: its settings, copied from the component once per
// layout pass (the pass then works on this compact copy rather than going back to the
// component four times), and the arithmetic of each kind of group.
//
// Per axis (0 = x, 1 = y), x first: CalculateInput bottom-up (the children's sizes are known,
// the group's own size is not yet), then SetChildren top-down (the group's size along the axis
// is final). Positions are relative to the group's top-left corner.
struct GroupArrangement {
  enum class Kind : std::uint8_t { Box, Grid };

  Kind kind = Kind::Box;
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // A row or a column.
  bool vertical = false;
  float spacing = 0.0f;
  bool controlSize[2] = {true, true};
  bool forceExpand[2] = {true, true};
  bool reverse = false;

  // A grid.
  GridCells grid;

  LayoutInput CalculateInput(int axis, LayoutItems children, Vec2 ownSize);
  void SetChildren(int axis, LayoutItems children, Vec2 ownSize) const;

 private:
  LayoutInput BoxInput(int axis, LayoutItems children);
  void BoxChildren(int axis, LayoutItems children, Vec2 ownSize) const;
  LayoutInput GridInput(int axis, LayoutItems children, Vec2 ownSize) const;
  void GridChildren(int axis, LayoutItems children, Vec2 ownSize) const;
  LayoutInput ChildSizes(const LayoutItem& child, int axis) const;
  int CellsThatFit(int axis, float available) const;
  // Where content `required` long (padding excluded) starts inside `available`.
  float StartOffset(int axis, float required, float available) const;

  LayoutInput totals_[2];  // a box's, from CalculateInput for SetChildren
};

}  // namespace engine
