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
  const Rect reach{command.rect.x - kOverhang, command.rect.y - kOverhang,
                   command.rect.width + 2.0f * kOverhang, command.rect.height + 2.0f * kOverhang};
  return command.clipped ? reach.Intersection(command.clip) : reach;
}

}  // namespace

bool CoversArea(const DrawCommand& cover, const Rect& area, PictureCache* pictures) {
  if (cover.kind == DrawKind::Text || cover.color.a < 1.0f) return false;
  if (cover.imageType == ImageType::Filled && cover.fillAmount < 1.0f) return false;
  if (cover.clipped && !cover.clip.Contains(area)) return false;
  if (cover.kind == DrawKind::Solid || !cover.picture) return cover.rect.Contains(area);
  if (cover.imageType != ImageType::Sliced || !pictures) return false;
  const std::optional<Vec2> size = pictures->SizeOf(*cover.picture);
  if (!size) return false;
  const std::array<SlicePiece, 9> pieces = NineSlice(cover.rect, *size, cover.border, 1.0f);
  bool opaque[9];
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Rect& source = pieces[i].source;
    const std::optional<std::uint32_t> colour = pictures->UniformColor(
        *cover.picture, static_cast<int>(std::lround(source.x)),
        static_cast<int>(std::lround(source.y)), static_cast<int>(std::lround(source.width)),
        static_cast<int>(std::lround(source.height)));
    opaque[i] = colour && (*colour >> 24) == 0xFF;
  }
  const Rect row{pieces[3].rect.x, pieces[3].rect.y, cover.rect.width, pieces[4].rect.height};
  const Rect column{pieces[1].rect.x, pieces[1].rect.y, pieces[4].rect.width, cover.rect.height};
  return (opaque[3] && opaque[4] && opaque[5] && row.Contains(area)) ||
         (opaque[1] && opaque[4] && opaque[7] && column.Contains(area));
}

bool HiddenByLaterCommands(const DrawList& list, std::size_t index, PictureCache* pictures) {
  const Rect area = Reach(list.commands[index]);
  for (std::size_t j = index + 1; j < list.commands.size(); ++j)
    if (CoversArea(list.commands[j], area, pictures)) return true;
  return false;
}

bool DrawsSameFrame(const DrawList& now, const DrawList& then, PictureCache* pictures) {
  if (!(now.canvasSize == then.canvasSize) || now.commands.size() != then.commands.size())
    return false;
  for (std::size_t i = 0; i < now.commands.size(); ++i) {
    if (now.commands[i].DrawsLike(then.commands[i])) continue;
    if (!HiddenByLaterCommands(now, i, pictures) || !HiddenByLaterCommands(then, i, pictures))
      return false;
  }
  return true;
}

}  // namespace engine
