/*
 * Translates between dialogue line types and their names through one table, searched by value in
 * one direction and by name in the other, so the two cannot disagree.
 */
#include "game/content/message_type.h"

#include <array>
#include <utility>

namespace game {
namespace {

// A type added to the enum needs a row here and a larger array size; without the row its name is
// empty and its text is not recognised.
constexpr std::array<std::pair<MessageType, std::string_view>, 4> kNames{{
    {MessageType::Text, "Text"},
    {MessageType::Image, "Image"},
    {MessageType::Choice, "Choice"},
    {MessageType::Audio, "Audio"},
}};

}  // namespace

std::string_view MessageTypeName(MessageType type) {
  for (const auto& [value, name] : kNames) {
    if (value == type) return name;
  }
  return {};
}

std::optional<MessageType> MessageTypeFromName(std::string_view name) {
  for (const auto& [value, text] : kNames) {
    if (text == name) return value;
  }
  return std::nullopt;
}

}  // namespace game
