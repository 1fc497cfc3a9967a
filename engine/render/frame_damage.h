#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/pixel_rect.h"
#include "engine/render/draw_list.h"

namespace engine {

// The part of the output a frame changes, as a few disjoint rectangles of whole pixels: parts
// that overlap or touch are joined, and beyond `kMaxParts` the two whose joining adds the
// least area are, so that drawing each part once costs a few clipped passes.
class FrameDamage {
 public:
  static constexpr std::size_t kMaxParts = 4;

  void Clear() { parts_.clear(); }
  void Add(const PixelRect& rect);
  bool Empty() const { return parts_.empty(); }
  bool Intersects(const PixelRect& rect) const;
  // Whether one part holds all of `rect`.
  bool Holds(const PixelRect& rect) const;
  long long Area() const;
  const std::vector<PixelRect>& Parts() const { return parts_; }

 private:
  std::vector<PixelRect> parts_;
};

// The parts of `area` outside `hole`, as up to four disjoint bands (above, below, left,
// right); returns how many.
std::size_t Around(const PixelRect& area, const PixelRect& hole, PixelRect (&bands)[4]);

// The whole pixels that a fill of `rect` (output pixels) surely paints, however the renderer
// rounds its edges: one pixel in from each edge rounded inwards.
PixelRect SurelyPainted(const Rect& rect);

// Which commands of two lists may draw differently: those at the same place that draw
// differently when both lists are as long; otherwise every command between the longest
// common run at the start and the longest at the end (a node added or removed in between).
// A pixel that none of them touches, in either list, shows the same in both frames.
struct CommandChanges {
  std::vector<std::size_t> now;   // indices into the new list
  std::vector<std::size_t> then;  // indices into the old list
};
void FindChangedCommands(const DrawList& now, const DrawList& then, CommandChanges& out);

}  // namespace engine
