/*
 * Maps record types to their folder names and labels, and reads a type and a record name back out
 * of a catalogue key.
 */
#include "game/content/content_folders.h"

namespace game {

std::string_view ContentFolder(RecordType type) {
  switch (type) {
    case RecordType::Character:
      return "characters";
    case RecordType::Conversation:
      return "conversations";
    case RecordType::Dialogue:
      return "dialogues";
    case RecordType::ImageSet:
      return "imagesets";
  }
  return {};
}

std::string_view RecordTypeLabel(RecordType type) {
  switch (type) {
    case RecordType::Character:
      return "character";
    case RecordType::Conversation:
      return "conversation";
    case RecordType::Dialogue:
      return "dialogue";
    case RecordType::ImageSet:
      return "image set";
  }
  return {};
}

// The whole first part must match, and a key without a slash has no type.
std::optional<RecordType> RecordTypeOfKey(std::string_view key) {
  const auto slash = key.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const auto top = key.substr(0, slash);
  for (RecordType type : kRecordTypes) {
    if (ContentFolder(type) == top) return type;
  }
  return std::nullopt;
}

// Cuts at the last slash where the type uses the first, so folders between them affect neither.
// The view points into key and must not outlive its text.
std::string_view RecordNameOfKey(std::string_view key) {
  const auto slash = key.rfind('/');
  return slash == std::string_view::npos ? key : key.substr(slash + 1);
}

}  // namespace game
