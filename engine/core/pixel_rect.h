#pragma once

#include <algorithm>

#include "engine/core/geometry.h"

namespace engine {

// A rectangle of whole output pixels: [x, x + width) by [y, y + height).
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  int Right() const { return x + width; }
  int Bottom() const { return y + height; }
  bool Empty() const { return width <= 0 || height <= 0; }
  long long Area() const { return Empty() ? 0 : static_cast<long long>(width) * height; }
  bool Intersects(const PixelRect& o) const {
    return !Empty() && !o.Empty() && x < o.Right() && o.x < Right() && y < o.Bottom() &&
           o.y < Bottom();
  }
  bool Contains(const PixelRect& inner) const { return inner.Empty() || EdgesWithin(*this, inner); }
  // The smallest rectangle holding both (an empty one adds nothing).
  PixelRect Union(const PixelRect& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    const int left = std::min(x, o.x);
    const int top = std::min(y, o.y);
    return {left, top, std::max(Right(), o.Right()) - left, std::max(Bottom(), o.Bottom()) - top};
  }
  PixelRect Intersect(const PixelRect& o) const { return OverlapOf(*this, o); }
  friend bool operator==(const PixelRect& a, const PixelRect& b) = default;
};

}  // namespace engine
