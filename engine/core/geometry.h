#pragma once

#include <algorithm>

namespace engine {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2 a, Vec2 b) = default;
};

// The rectangle rules both the canvas's float rectangles and the output's whole-pixel ones
// follow, written once for any rectangle with x, y, width, height, Right() and Bottom().

// Whether `inner` lies wholly within `outer`, edges included.
template <class R>
constexpr bool EdgesWithin(const R& outer, const R& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() &&
         inner.Bottom() <= outer.Bottom();
}

// The overlap of the two, empty (zero width or height) where they do not meet.
template <class R>
constexpr R OverlapOf(const R& a, const R& b) {
  using Scalar = decltype(a.x);
  const Scalar left = std::max(a.x, b.x);
  const Scalar top = std::max(a.y, b.y);
  return {left, top, std::max(Scalar{}, std::min(a.Right(), b.Right()) - left),
          std::max(Scalar{}, std::min(a.Bottom(), b.Bottom()) - top)};
}

// Canvas coordinates: x grows to the right, y grows downwards, units are logical pixels.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  float Right() const { return x + width; }
  float Bottom() const { return y + height; }
  bool Contains(Vec2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  bool Intersects(const Rect& o) const {
    return x < o.Right() && o.x < Right() && y < o.Bottom() && o.y < Bottom();
  }
  // Whether `inner` lies wholly within, edges included.
  bool Contains(const Rect& inner) const { return EdgesWithin(*this, inner); }
  // The overlap of the two, empty (zero width or height) where they do not meet.
  Rect Intersection(const Rect& o) const { return OverlapOf(*this, o); }
  friend bool operator==(const Rect& a, const Rect& b) = default;
};

}  // namespace engine
