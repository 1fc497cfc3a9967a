#pragma once

#include "engine/core/geometry.h"
#include "engine/ui/image.h"

namespace game {

// Where an image widget draws its picture: its whole rectangle, or, keeping the picture's
// proportions (preserveAspect), the largest centred part of it with the picture's shape. What
// a viewer tests a tap against, so that a tap on the dark around the picture closes it.
engine::Rect DrawnPictureRect(const engine::Image& image);

}  // namespace game
