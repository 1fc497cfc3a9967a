#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/data/name_suggestion.h"
#include "game/content/content_folders.h"
#include "game/content/content_loader.h"

namespace game {

// The words for a reference to a record that a load does not have, the same wherever it is
// named (another record, a scene's field).
//
// "no conversation named 'Welcom'; did you mean 'Welcome'?", with a hint when the name holds a
// folder; `nearest` has been offered the names of the type's records.
std::string NoRecordMessage(RecordType type, std::string_view name,
                            const engine::NameSuggestion& nearest);
// "the conversation 'NightTwo' is in a file that could not be read: <file> (its own error says
// why)". Said once, at the first place that names the record: the other places are right and
// only wait for that file.
std::string UnreadableRecordMessage(const UnreadableRecord& record);

// The record of that type and name among those that could not be read, or null.
const UnreadableRecord* FindUnreadable(std::span<const UnreadableRecord> unreadable,
                                       RecordType type, std::string_view name);

}  // namespace game
