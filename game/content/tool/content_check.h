#pragma once

#include <string>
#include <vector>

#include "engine/io/asset_catalogue.h"
#include "game/content/content_loader.h"

namespace game {

enum class FindingSeverity { Error, Warning };

// One thing `unread-content check` reports. `line` counts from 1; 0 means the file as a whole.
struct ContentFinding {
  FindingSeverity severity = FindingSeverity::Error;
  std::string file;
  int line = 0;
  std::string message;

  // "file:line: error: message" (or "warning:"), as compilers print it, so editors can jump.
  std::string ToString() const;
};

struct ContentCheckReport {
  std::vector<ContentFinding> findings;  // by file, then line

  int Errors() const;
  int Warnings() const;
  std::string Summary() const;  // "N errors, M warnings"
};

// Reports the load's own errors, then every way in which the loaded records break what the
// game relies on without checking it:
//   errors   - a conversation named like a preference key of the game's settings
//              ("MusicVolume", "ImageColor", ...); a conversation without character or dialogue; a phone call asked for without
//              caller or clip; criteria shorter than images; a negative line target; a picture
//              saved to the gallery that the gallery cannot find again under "GalleryImages/";
//              a conversation whose requirements can never be met; a dialogue that can never
//              reach its end; a choice without answers; an earlier inbox entry template whose
//              name is also a fixed preference key or a conversation's name (entry_key_check.h);
//   warnings - lines no path from line 0 reaches; fields the line's type does not use; a line
//              type outside the four; image or audio lines without their picture or clip;
//              more criteria than images; image sets without images; characters without name.
// Pictures are looked up in `catalogue`, the one the records were loaded from.
ContentCheckReport CheckContent(const ContentLoadResult& load,
                                const engine::AssetCatalogue& catalogue);

}  // namespace game
