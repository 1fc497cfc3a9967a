#pragma once

#include <cstddef>

namespace engine {

class SceneNode;

// The children of `node` (indices into Children(), [first, last)) whose extents may reach into
// the band [top, bottom) along y: found by halving when the layout left them in order (a long
// list's rows) and the tree has not changed shape since; otherwise all of them. Children out of
// the range lie wholly above or below the band; those in it may still be inactive or outside
// it, and are checked one by one as before.
struct ChildRange {
  std::size_t first = 0;
  std::size_t last = 0;
};
ChildRange ChildrenAcross(const SceneNode& node, float top, float bottom);

}  // namespace engine
