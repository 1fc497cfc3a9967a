#pragma once

#include <vector>

#include "engine/io/asset_catalogue.h"
#include "game/content/tool/content_check.h"

namespace game {

// Every picture and clip of the catalogue, read and decoded as the game does. A file the game
// cannot use is an error (the game would show a plain rectangle, or play nothing, where the
// story uses it): one that does not decode, a picture past engine::kMaxPictureSide on a side
// or cut short, a clip past the channel, rate or length limits. A file under pictures/ or
// audio/ in a format the game does not read is a warning (it is left out of the assets, so a
// key naming it finds nothing). The game plays on with such files.
std::vector<ContentFinding> CheckMediaFiles(const engine::AssetCatalogue& catalogue);

}  // namespace game
