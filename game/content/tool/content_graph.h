#pragma once

#include <string>

#include "game/content/content_library.h"

namespace game {

// The conversations as a Graphviz digraph: one cluster per conversation with its lines and
// where each goes (answers are labelled edges, lines nothing reaches are grey and dashed), and
// a dashed "unlocks" edge from the end of each required conversation to the conversations that
// require it. The text is the same for the same content.
std::string ConversationGraph(const ContentLibrary& library);

}  // namespace game
