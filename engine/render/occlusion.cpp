/*
 * Decides which draw commands cannot show because a later one paints over them, and whether two
 * frames' lists would therefore look the same. OpaqueAreas reduces a covering command to the
 * rectangles it fills opaquely, CoversArea tests one area against them, and HiddenAfter walks the
 * commands that follow in the list. Doubt counts as not covering, so a picture that cannot be read
 * hides nothing.
 */
#include "engine/render/occlusion.h"

#include <algorithm>
#include <cmath>

#include "engine/render/fill_geometry.h"
#include "engine/render/picture_cache.h"

namespace engine {

namespace {

// Glyphs and rounding reach a little past the rectangle a command names.
constexpr float kOverhang = 2.0f;

// Where the command may change pixels.
Rect Reach(const DrawCommand& command) {
  // A rectangle at x 10, 100 wide, reaches from 8 to 112; the clip is applied after the widening
  // because nothing is drawn beyond it.
  const Rect reach{command.rect.x - kOverhang, command.rect.y - kOverhang,
                   command.rect.width + 2.0f * kOverhang, command.rect.height + 2.0f * kOverhang};
  return command.clipped ? reach.Intersection(command.clip) : reach;
}

}  // namespace

std::size_t OpaqueAreas(const DrawCommand& cover, PictureCache* pictures, Rect (&areas)[2]) {
  if (cover.kind == DrawKind::Text || cover.color.a < 1.0f) return 0;
  if (cover.imageType == ImageType::Filled && cover.fillAmount < 1.0f) return 0;
  const auto clipped = [&cover](const Rect& area) {
    return cover.clipped ? area.Intersection(cover.clip) : area;
  };
  if (cover.kind == DrawKind::Solid || !cover.picture) {
    areas[0] = clipped(cover.rect);
    return 1;
  }
  if (cover.imageType != ImageType::Sliced || !pictures) return 0;
  const std::optional<Vec2> size = pictures->SizeOf(*cover.picture);
  if (!size) return 0;
  const std::array<SlicePiece, 9> pieces = NineSlice(cover.rect, *size, cover.border, 1.0f);
  bool opaque[9];
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Rect& source = pieces[i].source;
    const std::optional<std::uint32_t> colour = pictures->UniformColor(
        *cover.picture, static_cast<int>(std::lround(source.x)),
        static_cast<int>(std::lround(source.y)), static_cast<int>(std::lround(source.width)),
        static_cast<int>(std::lround(source.height)));
    // The colour is ARGB, so the top byte is alpha; a part with mixed colours gives no value and
    // counts as not opaque.
    opaque[i] = colour && (*colour >> 24) == 0xFF;
  }
  std::size_t count = 0;
  // Pieces 3 to 5 side by side span the full width at the middle row's height; one see-through
  // piece among them rules the row out.
  if (opaque[3] && opaque[4] && opaque[5])
    areas[count++] =
        clipped({pieces[3].rect.x, pieces[3].rect.y, cover.rect.width, pieces[4].rect.height});
  if (opaque[1] && opaque[4] && opaque[7])
    areas[count++] =
        clipped({pieces[1].rect.x, pieces[1].rect.y, pieces[4].rect.width, cover.rect.height});
  return count;
}

bool CoversArea(const DrawCommand& cover, const Rect& area, PictureCache* pictures) {
  Rect areas[2];
  const std::size_t count = OpaqueAreas(cover, pictures, areas);
  // The area must fit in one rectangle: lying partly in the row and partly in the column is not
  // enough.
  for (std::size_t i = 0; i < count; ++i)
    if (areas[i].Contains(area)) return true;
  return false;
}

bool HiddenByLaterCommands(const DrawList& list, std::size_t index, PictureCache* pictures) {
  return HiddenAfter(list, index, list.commands[index], pictures);
}

bool HiddenAfter(const DrawList& list, std::size_t index, const DrawCommand& command,
                 PictureCache* pictures) {
  const Rect area = Reach(command);
  for (std::size_t j = index + 1; j < list.commands.size(); ++j)
    if (CoversArea(list.commands[j], area, pictures)) return true;
  return false;
}

bool DrawsSameFrame(const DrawList& now, const DrawList& then, PictureCache* pictures) {
  if (!(now.canvasSize == then.canvasSize) || now.commands.size() != then.commands.size())
    return false;
  for (std::size_t i = 0; i < now.commands.size(); ++i) {
    if (now.commands[i].DrawsLike(then.commands[i])) continue;
    // Commands are paired by position; one hidden in only one of the lists would still show in the
    // other frame.
    if (!HiddenByLaterCommands(now, i, pictures) || !HiddenByLaterCommands(then, i, pictures))
      return false;
  }
  return true;
}

}  // namespace engine
