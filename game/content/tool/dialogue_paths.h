#pragma once

#include <cstddef>
#include <vector>

#include "game/content/dialogue_so.h"

namespace game {

// Where the chat can go from each line of a dialogue: the line after it or its jump for a
// text, image or audio line (and for a line type outside the four, which the chat passes over);
// the index of each non-empty answer for a choice. Targets at or past the end stand for the
// dialogue's end; negative targets lead nowhere.
struct DialoguePaths {
  std::vector<bool> reached;  // per line: some path from line 0 gets there
  bool endReached = false;    // some path from line 0 runs past the last line
};

// Lines the chat may go on at after line `index`, as positions; kEnd for the dialogue's end.
inline constexpr std::size_t kDialogueEnd = static_cast<std::size_t>(-1);
std::vector<std::size_t> NextLines(const DialogueSO& dialogue, std::size_t index);

// How a trace treats a choice without answers. In the chat it stops the dialogue for good
// (Stop, what the map draws); the check reports that choice once and traces on past it
// (PassOver, to the next line) so the one mistake does not also make the rest of the dialogue
// unreachable, the dialogue endless and everything that requires its conversation unmet.
enum class AnswerlessChoice { Stop, PassOver };

DialoguePaths TraceDialogue(const DialogueSO& dialogue,
                            AnswerlessChoice answerless = AnswerlessChoice::Stop);

}  // namespace game
