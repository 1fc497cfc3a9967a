#pragma once

#include <cstddef>
#include <string>

#include "game/content/message_so.h"

namespace game {

// What the inbox shows of a conversation before it is opened, as messaging apps do: its first
// line, cut to kPreviewLength characters and "…" (the label is one line), "Photo" or "Voice
// message" for a first line without words, and nothing for a conversation without lines.
inline constexpr std::size_t kPreviewLength = 40;
std::string ConversationPreview(const MessageSO& conversation);
// Any text as such a preview: on one line, cut the same way.
std::string PreviewLine(const std::string& text);

}  // namespace game
