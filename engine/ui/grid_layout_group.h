#pragma once

#include "engine/ui/layout_group.h"

namespace engine {

// Children in cells of `cellSize`, filled from `startCorner` along `startAxis`; as many cells
// per row as the width allows, unless the column or row count is fixed.
class GridLayoutGroup : public LayoutGroup, public GridCells {
 public:
  void Describe(GroupArrangement& out) const override {
    out.kind = GroupArrangement::Kind::Grid;
    out.padding = padding;
    out.childAlignment = childAlignment;
    out.grid = static_cast<const GridCells&>(*this);
  }
};

}  // namespace engine
