#pragma once

#include <optional>
#include <string_view>

namespace game {

// Content files live under assets/content/, one record per file. The top folder chooses the
// record type, and the record's name is the file's name without its folders:
//   characters/Mia.yaml             CharacterSO "Mia"
//   conversations/act1/Welcome.yaml MessageSO   "Welcome"
//   dialogues/Small talk.yaml       DialogueSO  "Small talk"
//   imagesets/FirstShift.yaml       ImageSetSO  "FirstShift"
enum class RecordType { Character, Conversation, Dialogue, ImageSet };

inline constexpr RecordType kRecordTypes[] = {RecordType::Character, RecordType::Conversation,
                                              RecordType::Dialogue, RecordType::ImageSet};

std::string_view ContentFolder(RecordType type);    // "characters", ...
std::string_view RecordTypeLabel(RecordType type);  // "character", "conversation", ...

// The type chosen by a catalogue key's top folder; nothing for a key outside the four folders.
std::optional<RecordType> RecordTypeOfKey(std::string_view key);
// The last part of the key: "conversations/act1/Welcome" -> "Welcome".
std::string_view RecordNameOfKey(std::string_view key);

}  // namespace game
