#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/io/asset_catalogue.h"
#include "game/content/tool/content_check.h"

namespace game {

// Every file of the catalogue whose name (below the assets folder) is not valid UTF-8 or holds
// a hidden control character (engine::IsHiddenControl). A record is named after its file, and such a name could not be shown
// whole in a message, a log line or a save file. Errors; the game warns and plays on.
std::vector<ContentFinding> CheckFileNames(const engine::AssetCatalogue& catalogue);

}  // namespace game
