#pragma once

#include <optional>
#include <string_view>

#include "engine/io/asset_catalogue.h"

namespace engine {

// A picture's size in pixels, read from its file's header (PNG's IHDR, a JPEG's start of
// frame) without decoding it: what code that shapes a widget after its picture needs before
// anything is drawn. Empty for a file that cannot be read or is neither.
struct PictureDimensions {
  int width = 0;
  int height = 0;
};
std::optional<PictureDimensions> PictureSizeFromHeader(std::string_view bytes);
std::optional<PictureDimensions> ReadPictureSize(const PictureAsset& picture);

}  // namespace engine
