#pragma once

#include <optional>

#include "engine/core/rect_transform.h"
#include "engine/data/parse_context.h"
#include "engine/data/yaml_tree.h"

namespace engine {

// A node's `rect:` map. Either the transform's own values
//   {anchorMin: [x, y], anchorMax: [x, y], offsetMin: [x, y], offsetMax: [x, y], pivot: [x, y]}
// or shorthands that compute them:
//   anchor: a preset (stretch, top-left, top, top-right, left, center, right, bottom-left,
//           bottom, bottom-right, stretch-top, stretch-middle, stretch-bottom, stretch-left,
//           stretch-center, stretch-right) or a point [x, y]; it also sets the pivot to the
//           anchored edge or corner unless `pivot` is given;
//   size: [w, h]      the node's size on an axis anchored at a point; on a stretched axis, how
//                     much larger than the stretched span it is (0: the same);
//   position: [x, y]  where the pivot sits, from the anchor;
//   margin: m or [left, top, right, bottom]  moves the edges inwards.
// Explicit anchorMin/anchorMax/pivot win over what `anchor` implies; offsetMin/offsetMax cannot
// be mixed with size, position or margin. Missing values keep the default: stretched over the
// parent, no offsets, pivot in the middle.
std::optional<RectTransform> ReadRect(const YamlNode& yaml, ParseContext& context);

}  // namespace engine
