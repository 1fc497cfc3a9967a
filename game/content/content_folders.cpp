/*
 * Ties record types to folder names and labels through one constant table, searched in either
 * direction, and splits a catalogue key into its record type and record name.
 */
#include "game/content/content_folders.h"

#include <iterator>

namespace game {

namespace {

// Each record type's folder and the word for it, in the order of the enumeration.
struct RecordTypeWords {
  RecordType type;
  std::string_view folder;
  std::string_view label;
};
constexpr RecordTypeWords kWords[] = {
    {RecordType::Character, "characters", "character"},
    {RecordType::Conversation, "conversations", "conversation"},
    {RecordType::Dialogue, "dialogues", "dialogue"},
    {RecordType::ImageSet, "imagesets", "image set"},
};
// Only the counts are compared; a new record type needs an entry in both kRecordTypes and kWords.
static_assert(std::size(kWords) == std::size(kRecordTypes), "every record type has its words");

const RecordTypeWords* WordsOf(RecordType type) {
  for (const RecordTypeWords& words : kWords)
    if (words.type == type) return &words;
  return nullptr;
}

}  // namespace

std::string_view ContentFolder(RecordType type) {
  const RecordTypeWords* words = WordsOf(type);
  return words ? words->folder : std::string_view();
}

std::string_view RecordTypeLabel(RecordType type) {
  const RecordTypeWords* words = WordsOf(type);
  return words ? words->label : std::string_view();
}

std::optional<RecordType> RecordTypeOfKey(std::string_view key) {
  const auto slash = key.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const auto top = key.substr(0, slash);
  for (RecordType type : kRecordTypes) {
    // The match is exact, so "Dialogues/x" gives no type, and neither does "/x", whose top folder
    // is empty.
    if (ContentFolder(type) == top) return type;
  }
  return std::nullopt;
}

std::string_view RecordNameOfKey(std::string_view key) {
  const auto slash = key.rfind('/');
  // "dialogues/" gives an empty name, which the loader refuses; the result views the key's own
  // text and must not outlive it.
  return slash == std::string_view::npos ? key : key.substr(slash + 1);
}

}  // namespace game
