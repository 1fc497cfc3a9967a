#pragma once

#include <memory>
#include <string>

#include "engine/io/asset_catalogue.h"
#include "game/content/content_loader.h"
#include "game/content/story_coverage.h"
#include "game/content/tool/content_check.h"

namespace unread_content {

// The story of an assets folder as the tool reads it. The records point into the catalogue,
// which therefore lives on the heap and as long as they do.
struct Story {
  std::unique_ptr<engine::AssetCatalogue> catalogue;
  game::ContentLoadResult load;
};

// Everything `check` reports of `story`, as `unread-content check` and the game's start-up
// find it: the records, the scenes and templates read with the game's own components, and the
// pictures and clips decoded.
game::ContentCheckReport CheckWholeStory(const Story& story);

// Draws the story map (story_map.h) of `story` into `svgFile` through Graphviz, with what
// `coverage` recorded when it is given. The picture is written to a temporary file beside it
// and renamed into place, so an earlier map stays whole when drawing fails. The exit status:
// 0 when written, 1 when it could not be (the reason said on standard error). A story with
// errors is drawn all the same, its errors on the map: that is when a map helps most.
// What the map draws: the full map for a story of at most game::kOverviewAbove conversations
// and the overview (story_overview.h) for a bigger one, the full map whatever the size, or one
// conversation in full.
enum class MapDrawing { ByStorySize, Full, OneConversation };
int WriteStoryMap(const Story& story, const game::StoryCoverage* coverage,
                  const std::string& svgFile, MapDrawing drawing = MapDrawing::ByStorySize,
                  const std::string& conversation = {});

}  // namespace unread_content
