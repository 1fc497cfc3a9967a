#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/ui/input_event.h"

namespace unread {

// One line of a playthrough script:
//   tap PATH                 press and release the control at PATH
//   tap-label PATH TEXT      press and release the control under PATH whose label shows TEXT
//                            (one of several copies of a template, such as the second answer);
//                            PATH is the container of the copies, such as
//                            Phone/Screens/Chat/Composer/Choices, not a button
//   press PATH               press the pointer on the middle of PATH and hold it there
//   release PATH             move the held pointer to the middle of PATH and let go
//   key NAME                 press a key: escape, back (Android's), enter, backspace, left,
//                            right, home or end
//   type PATH TEXT           focus the input field at PATH and type TEXT
//   wait SECONDS             run frames until SECONDS of unscaled time have passed
//   frames N                 run N frames
//   restart                  quit the game and start it again on the same data directory
//   preview NAME             open the conversation NAME in the chat with its requirements
//                            taken as met: write them to the save as completed, start again
//                            on PlayScene, unlock the phone and tap NAME's inbox entry
//   expect-log LEVEL TEXT    a line "TEXT" at LEVEL (info, warning, error) was logged after
//                            the line that the previous expect-log matched
//   expect-active PATH       the node at PATH is active in hierarchy
//   expect-inactive PATH     the node at PATH exists and is not active in hierarchy
//   expect-absent PATH       there is no node at PATH
//   expect-count PATH N      the node at PATH has N children (not counting those going away)
//   expect-text PATH TEXT    the text label at PATH shows exactly TEXT
//   expect-picture PATH KEY  the image widget at PATH shows the picture KEY ("GalleryImages/x")
//   expect-file NAME TEXT    the data directory's file NAME ("messageData.json") holds exactly
//                            TEXT
//   expect-pref KEY VALUE    the preference store holds VALUE under KEY ("ChatSpeed 1")
//   expect-sounding PATH     the audio source at PATH is playing something
//   expect-no-log LEVEL      nothing at LEVEL has been logged since the start
//   set-time-scale X         set the game clock's time scale
//   screenshot FILE          write the presented frame as PNG
//   expect-clean-layout WxH  no two labels drawn now overlap, none reaches out of the card or
//                            button it sits on and none breaks a word, with the lines set as
//                            a window of WxH pixels draws them (the canvas is scaled to fit)
//   dump-texts FILE [WxH]    write the labels drawn now as JSON: each one's path, text and
//                            rectangle, and the card or button it sits on with its rectangle
// and, before the first of those, the settings the script needs to be played the same way on
// every run (each at most once):
//   seed N                   seed the random source with N
//   scene NAME               start in the scene NAME (TitleScene, PlayScene)
// Blank lines and lines starting with '#' are ignored. Paths have no spaces; the rest of the
// line after the path is the text, taken as it stands.
struct ScriptCommand {
  int line = 0;
  std::string verb;
  std::string path;  // or the level for expect-log, the number for wait/frames/set-time-scale
  std::string text;  // or the number for expect-count
};

struct ScriptParseResult {
  std::vector<ScriptCommand> commands;
  std::optional<std::uint64_t> seed;
  std::optional<std::string> scene;
  std::vector<std::string> errors;  // "FILE:LINE: ..." each
};

// The key a `key` command names, or nothing for a name it does not know.
std::optional<engine::KeyCode> ParseKeyName(std::string_view name);

// "720x1280" as a size in pixels, or nothing when it is not two positive whole numbers.
std::optional<engine::Vec2> ParseWindowSize(std::string_view text);

ScriptParseResult ParseScript(std::string_view text, std::string_view fileName);

}  // namespace unread
