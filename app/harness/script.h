#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace unread {

// One line of a playthrough script:
//   tap PATH                 press and release the control at PATH
//   type PATH TEXT           focus the input field at PATH and type TEXT
//   wait SECONDS             run frames until SECONDS of unscaled time have passed
//   frames N                 run N frames
//   expect-log LEVEL TEXT    a line "TEXT" at LEVEL (info, warning, error) was logged after
//                            the line that the previous expect-log matched
//   expect-active PATH       the node at PATH is active in hierarchy
//   expect-inactive PATH     the node at PATH exists and is not active in hierarchy
//   expect-text PATH TEXT    the text label at PATH shows exactly TEXT
//   expect-picture PATH KEY  the image widget at PATH shows the picture KEY ("GalleryImages/x")
//   set-time-scale X         set the game clock's time scale
//   screenshot FILE          write the presented frame as PNG
//   scene NAME               load the scene NAME in place of the loaded ones, and run frames
//                            until it is there (a script's first lines name its scene and seed)
//   seed N                   seed the game's random source with the whole number N
// Blank lines and lines starting with '#' are ignored. Paths have no spaces; the rest of the
// line after the path is the text, taken as it stands.
struct ScriptCommand {
  int line = 0;
  std::string verb;
  std::string path;  // or the level for expect-log, the number for wait/frames/set-time-scale/seed,
                     // the name for scene
  std::string text;
};

struct ScriptParseResult {
  std::vector<ScriptCommand> commands;
  std::vector<std::string> errors;  // "FILE:LINE: ..." each
};

ScriptParseResult ParseScript(std::string_view text, std::string_view fileName);

}  // namespace unread
