/*
 * Works out which pixels differ between two frames. A FrameDamage holds non-empty rectangles that
 * neither overlap nor touch; Add restores this and the limit on parts before it returns, and the
 * queries build on it. The free functions keep no state: they compare command lists or cut and
 * shrink rectangles.
 */
#include "engine/render/frame_damage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

bool Touch(const PixelRect& a, const PixelRect& b) {
  // Inclusive: a part ending at x = 10 touches one starting at 10.
  return a.x <= b.Right() && b.x <= a.Right() && a.y <= b.Bottom() && b.y <= a.Bottom();
}

}  // namespace

void FrameDamage::Add(const PixelRect& rect) {
  if (rect.Empty()) return;
  PixelRect joined = rect;
  // A joined part may reach parts it did not reach before: look again until none does.
  for (bool merged = true; merged;) {
    merged = false;
    for (auto it = parts_.begin(); it != parts_.end(); ++it) {
      if (!Touch(*it, joined)) continue;
      joined = joined.Union(*it);
      // Erasing invalidates the iterator, so the scan starts over; each round removes a part, so
      // the loop ends.
      parts_.erase(it);
      merged = true;
      break;
    }
  }
  parts_.push_back(joined);
  if (parts_.size() <= kMaxParts) return;
  std::size_t bestA = 0;
  std::size_t bestB = 1;
  long long bestGrowth = std::numeric_limits<long long>::max();
  for (std::size_t a = 0; a < parts_.size(); ++a)
    for (std::size_t b = a + 1; b < parts_.size(); ++b) {
      // 10x10 parts at x = 0 and x = 20 have a 30x10 union: 300 - 100 - 100 = 100 pixels added.
      const long long growth =
          parts_[a].Union(parts_[b]).Area() - parts_[a].Area() - parts_[b].Area();
      if (growth < bestGrowth) {
        bestGrowth = growth;
        bestA = a;
        bestB = b;
      }
    }
  const PixelRect both = parts_[bestA].Union(parts_[bestB]);
  // bestB is the later index; erasing it first keeps bestA valid.
  parts_.erase(parts_.begin() + static_cast<std::ptrdiff_t>(bestB));
  parts_.erase(parts_.begin() + static_cast<std::ptrdiff_t>(bestA));
  // The union may reach a third part, so it is added like any new rectangle.
  Add(both);
}

bool FrameDamage::Intersects(const PixelRect& rect) const {
  return std::any_of(parts_.begin(), parts_.end(),
                     [&rect](const PixelRect& part) { return part.Intersects(rect); });
}

// As parts never touch, a non-empty rectangle covered by the damage lies within a single part.
bool FrameDamage::Holds(const PixelRect& rect) const {
  return std::any_of(parts_.begin(), parts_.end(),
                     [&rect](const PixelRect& part) { return part.Contains(rect); });
}

long long FrameDamage::Area() const {
  long long area = 0;
  for (const PixelRect& part : parts_) area += part.Area();
  return area;
}

std::size_t Around(const PixelRect& area, const PixelRect& hole, PixelRect (&bands)[4]) {
  const PixelRect inside = area.Intersect(hole);
  if (inside.Empty()) {
    bands[0] = area;
    return area.Empty() ? 0 : 1;
  }
  // Above and below take the full width, left and right only the hole's height, so no corner is
  // covered twice.
  const PixelRect candidates[4] = {
      {area.x, area.y, area.width, inside.y - area.y},
      {area.x, inside.Bottom(), area.width, area.Bottom() - inside.Bottom()},
      {area.x, inside.y, inside.x - area.x, inside.height},
      {inside.Right(), inside.y, area.Right() - inside.Right(), inside.height}};
  std::size_t count = 0;
  for (const PixelRect& band : candidates)
    if (!band.Empty()) bands[count++] = band;
  return count;
}

PixelRect SurelyPainted(const Rect& rect) {
  // From x = 10.2 to 30.2, the left edge becomes 12 and the right 29. Narrow rectangles end up
  // with width 0, not negative.
  const int left = static_cast<int>(std::ceil(rect.x)) + 1;
  const int top = static_cast<int>(std::ceil(rect.y)) + 1;
  const int right = static_cast<int>(std::floor(rect.Right())) - 1;
  const int bottom = static_cast<int>(std::floor(rect.Bottom())) - 1;
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

void FindChangedCommands(const DrawList& now, const DrawList& then, CommandChanges& out) {
  out.now.clear();
  out.then.clear();
  const std::vector<DrawCommand>& a = now.commands;
  const std::vector<DrawCommand>& b = then.commands;
  const std::size_t shorter = std::min(a.size(), b.size());
  std::size_t start = 0;
  while (start < shorter && a[start].DrawsLike(b[start])) ++start;
  // Stopping at shorter - start keeps the two runs from overlapping: going from A A to A A A,
  // start is 2 and end 0, so only the new index 2 is reported.
  std::size_t end = 0;
  while (end < shorter - start && a[a.size() - 1 - end].DrawsLike(b[b.size() - 1 - end])) ++end;
  if (a.size() == b.size()) {
    for (std::size_t i = start; i < a.size() - end; ++i) {
      if (a[i].DrawsLike(b[i])) continue;
      out.now.push_back(i);
      out.then.push_back(i);
    }
    return;
  }
  for (std::size_t i = start; i < a.size() - end; ++i) out.now.push_back(i);
  for (std::size_t i = start; i < b.size() - end; ++i) out.then.push_back(i);
}

}  // namespace engine
