#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// The kind of a dialogue line. Stored as a 32-bit value: content may carry a number outside
// the four names, and the chat passes such a line over.
enum class MessageType : std::int32_t { Text = 0, Image = 1, Choice = 2, Audio = 3 };

// "Text", "Image", "Choice", "Audio"; empty for a value outside the four.
std::string_view MessageTypeName(MessageType type);
// The exact names above (case-sensitive); nothing for any other text.
std::optional<MessageType> MessageTypeFromName(std::string_view name);

}  // namespace game
