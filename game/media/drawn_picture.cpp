/*
 * Works out the part of a widget its picture really covers, scaled to fit and centred, so that the
 * two full-size viewers can tell a tap on the picture from one beside it.
 */
#include "game/media/drawn_picture.h"

#include <algorithm>
#include <optional>

#include "engine/core/scene_node.h"
#include "engine/io/picture_size.h"

namespace game {

engine::Rect DrawnPictureRect(const engine::Image& image) {
  const engine::Rect area = image.Node().Rect().rect;
  if (image.picture == nullptr || !image.preserveAspect) return area;
  const std::optional<engine::PictureDimensions> size = engine::ReadPictureSize(*image.picture);
  if (!size) return area;
  // The tighter axis decides: a 200 x 100 picture in a 100 x 100 area scales by 0.5 to 100 x 50
  // and sits 25 into the height.
  const float scale = std::min(area.width / static_cast<float>(size->width),
                               area.height / static_cast<float>(size->height));
  const float width = static_cast<float>(size->width) * scale;
  const float height = static_cast<float>(size->height) * scale;
  return {area.x + (area.width - width) / 2.0f, area.y + (area.height - height) / 2.0f, width,
          height};
}

}  // namespace game
