#pragma once

#include <vector>

#include "engine/io/asset_catalogue.h"
#include "game/content/content_library.h"
#include "game/content/tool/content_check.h"

namespace game {

// The inbox considers only the conversations its `messages` list names, in a scene or a
// template file: a conversation that no Inbox lists is never shown, whatever its requirements.
// Each such conversation is an error at its file, saying where to list it; a story in which no
// file has an Inbox with a list is one error, at the scenes folder. Faults the game plays on: a
// conversation it never shows.
std::vector<ContentFinding> CheckInboxListings(const ContentLibrary& library,
                                               const engine::AssetCatalogue& catalogue);

}  // namespace game
