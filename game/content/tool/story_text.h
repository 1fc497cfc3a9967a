#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "game/content/message.h"
#include "game/content/record_source.h"

namespace game {

// How the designers' tools name the parts of a story in what they print.

// Seconds as a designer writes them: 2.5, 12, 0.25.
std::string SecondsText(double seconds);

// At most `longest` bytes of `text`, cut at a character boundary and ended with "..." when cut.
std::string Excerpt(std::string_view text, std::size_t longest);

// "message 4", or "message 4 (who)" when the line has a label. Messages count from 0 as the
// dialogue's targets do; "line" is kept for the lines of a file.
std::string MessageName(std::size_t index, const RecordSource* dialogueSource);

// What the line shows, for a reader who has the file open: its text in quotes (cut to
// `longest`), "a picture GalleryImages/Office", "a voice message voice/MiaRules", "a choice".
std::string MessageContent(const Message& line, std::size_t longest = 60);

// Where line `index` of a dialogue is written, or where the dialogue is when the line's own
// place is unknown.
int LineInFile(const RecordSource* dialogueSource, std::size_t index);

}  // namespace game
