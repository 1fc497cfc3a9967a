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

// Before a scene read again replaces the one on show: the single instances kept across loads
// take the records that `fresh` (built from the new file, never started) names for them, which
// a newcomer's hand-over would not give them: the inbox's conversations and the moderation
// game's conversation and image set. A changed image set starts a new moderation game.
void AdoptSceneRecords(engine::Engine& engine, const engine::Scene& fresh);

}  // namespace game
