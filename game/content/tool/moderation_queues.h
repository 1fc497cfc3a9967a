#pragma once

#include <string>
#include <vector>

#include "engine/io/asset_catalogue.h"

namespace game {

// A moderation game that a scene or template sets up: the `Content` component's conversation
// (whose name a passed game stores) and its image set, or one night of a `ModerationQueues`
// schedule (its briefing and set), by the names the file gives them.
struct ModerationQueue {
  std::string file;
  int line = 0;              // the component's
  std::string conversation;  // empty when the component names none
  std::string imageSet;      // empty when the component names none
};

// Every moderation game of the catalogue's scene and template files, in file order, each
// conversation and set once. Files that
// cannot be read are passed over: reporting them is the scene loader's part.
std::vector<ModerationQueue> FindModerationQueues(const engine::AssetCatalogue& catalogue);

}  // namespace game
