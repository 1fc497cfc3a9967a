#include "engine/core/children_across.h"

#include "engine/core/scene_node.h"
#include "engine/core/tree_revision.h"

namespace engine {

namespace {

// The first index in [lo, hi) from which no active child is `before` the band; inactive
// children (not laid out, so without extents of their own) are passed over.
template <class Before>
std::size_t FirstNotBefore(const SceneNode& node, std::size_t lo, std::size_t hi, Before before) {
  const auto& children = node.Children();
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    std::size_t at = mid;
    while (at < hi && !children[at]->ActiveSelf()) ++at;
    if (at < hi && before(children[at]->Rect().bounds)) {
      lo = at + 1;
    } else {
      hi = mid;
    }
  }
  return lo;
}

}  // namespace

ChildRange ChildrenAcross(const SceneNode& node, float top, float bottom) {
  const std::size_t count = node.Children().size();
  if (node.Rect().childrenOrderedAt != TreeRevision::Current()) return {0, count};
  const std::size_t first =
      FirstNotBefore(node, 0, count, [top](const Rect& b) { return b.Bottom() <= top; });
  const std::size_t last =
      FirstNotBefore(node, first, count, [bottom](const Rect& b) { return b.y < bottom; });
  return {first, last};
}

}  // namespace engine
