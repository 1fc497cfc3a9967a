#pragma once

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/content/content_library.h"

namespace game {

// Hands the messaging's single instances a story read again while the game runs (the game's
// live reload): every record the inbox, its entries, the chat and the moderation game hold is
// replaced by the record of the same name in `story`, so they play the new version from now on.
//   - The inbox lists what is available again: new conversations, or those whose requirements
//     the edit has met, join the list; entries of conversations no longer in the story go.
//   - A conversation open in the chat whose lines or character changed starts again from its
//     first line; one that did not change, or is not on screen, plays on as it was.
//   - A moderation game whose pictures or criteria changed starts again.
// Nothing is saved or forgotten: completions, the collection and the preferences stay as they
// are. Returns the names of the conversations that started again.
std::vector<std::string> AdoptReloadedStory(engine::Engine& engine, const ContentLibrary& story);

}  // namespace game
