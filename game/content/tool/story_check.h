#pragma once

#include <span>
#include <string_view>

#include "engine/data/scene_loader.h"
#include "engine/io/asset_catalogue.h"
#include "game/content/content_loader.h"
#include "game/content/tool/content_check.h"

namespace game {

// Whether the check decodes every picture and clip (CheckMediaFiles). The tool does; the game at
// start-up does not, since it decodes each file on first use and a start should not wait for
// all of them.
enum class MediaFiles { Unchecked, Decoded };

// What the story is played with besides its records: the scene and template files, read by a
// loader with the game's own component registry and a resolver over the records (so that a
// component added to the game is checked as the game reads it), the scenes that the game's
// code loads by name, and the pictures and clips.
struct StoryFiles {
  const engine::AssetCatalogue& catalogue;
  engine::SceneLoader& scenes;
  std::span<const std::string_view> scenesLoadedByName;
  MediaFiles media = MediaFiles::Unchecked;
};

// Everything `unread-content check` reports, and the game checks at start-up: the records
// (CheckContent); every scene and template file, with what a load of it would refuse
// (unknown components and fields, references to missing nodes, templates, pictures, clips,
// records and scenes); control events that call each other round and templates that copy
// themselves (CheckDataLoops); a scene the code loads by name that has no file; file names that
// cannot be shown as they are (CheckFileNames); conversations no inbox lists
// (CheckInboxListings). By file and line. The loader keeps the files that read well, so the
// game's own loads do not read them again.
ContentCheckReport CheckStory(const ContentLoadResult& content, const StoryFiles& files);

}  // namespace game
