#pragma once

#include <vector>

#include "engine/io/asset_catalogue.h"
#include "game/content/tool/content_check.h"

namespace game {

// Phones whose graphics cannot hold a picture larger than this on a side show a plain
// rectangle instead; most hold 4096, some no more.
inline constexpr int kLargestPictureSide = 4096;

// Every picture and clip of the catalogue, decoded as the game decodes them. A file that does
// not decode is an error (the game would show a plain rectangle, or play nothing, where the
// story uses it); a picture larger than kLargestPictureSide on a side is a warning, and so is a
// file under pictures/ or audio/ in a format the game does not read (it is left out of the
// assets, so a key naming it finds nothing). The game plays on with such files.
std::vector<ContentFinding> CheckMediaFiles(const engine::AssetCatalogue& catalogue);

}  // namespace game
