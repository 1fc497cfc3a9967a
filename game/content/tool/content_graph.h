#pragma once

#include <string>

#include "game/content/content_library.h"

namespace game {

// The conversations as a Graphviz digraph: one cluster per conversation with its messages and
// where each goes (answers are edges labelled as their buttons show them, messages nothing
// reaches are grey and dashed), and a dashed "unlocks" edge from the end of each required
// conversation to the conversations that require it. Conversations available at the start are
// green; a reference that leads nowhere (a label no message has, a requirement, character or
// dialogue no record has) is a red edge ending in a mark that names it, never the default it
// leaves behind. Message texts are shown over up to three rows. The text is the same for the
// same content.
std::string ConversationGraph(const ContentLibrary& library);

}  // namespace game
