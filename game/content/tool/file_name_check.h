#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/io/asset_catalogue.h"
#include "game/content/tool/content_check.h"

namespace game {

// The text with what a report, a log or a terminal would not show as it is written escaped:
// control characters as \n, \t, \r or \u009b, and bytes that are not UTF-8 as \xff. Every
// other text comes back as it is.
std::string EscapedText(std::string_view text);

// Every file of the catalogue whose name (below the assets folder) is not valid UTF-8 or holds
// a control character. A record is named after its file, and such a name could not be shown
// whole in a message, a log line or a save file. Errors; the game warns and plays on.
std::vector<ContentFinding> CheckFileNames(const engine::AssetCatalogue& catalogue);

}  // namespace game
