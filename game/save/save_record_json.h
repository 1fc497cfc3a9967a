#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/io/json.h"
#include "game/save/background_data.h"
#include "game/save/gallery_data.h"
#include "game/save/message_completion_data.h"

namespace game {

// The text of one save file read back as its record.
template <class Record>
struct SaveRecordParse {
  bool ok = false;
  Record record;      // a new record unless `ok`
  std::string error;  // why the text is not a record; empty when `ok`
};

// A member of a save file's object, or null when it is absent: a null value counts as absent,
// so both leave the field at its default.
const engine::Json* FindSaveMember(const engine::Json& object, std::string_view name);

// The frame every save file's reader shares: an empty text is a new record; otherwise the text
// must be one JSON object, which `read(object, record, error)` turns into the record or refuses.
bool ParseSaveObject(std::string_view text, engine::Json& object, std::string& error);
template <class Record, class Reader>
SaveRecordParse<Record> ParseSaveRecord(std::string_view text, Reader read) {
  SaveRecordParse<Record> result;
  if (text.empty()) {
    result.ok = true;
    return result;
  }
  engine::Json object;
  if (!ParseSaveObject(text, object, result.error)) return result;
  Record record;
  if (!read(object, record, result.error)) return result;
  result.ok = true;
  result.record = std::move(record);
  return result;
}

// Compact JSON: one object whose members are the record's fields, named as the fields and in
// their declared order, no spaces or line breaks. A new MessageCompletionData is written as
// {"completedMessages":[],"pendingMessages":[]}.
std::string ToJsonText(const MessageCompletionData& data);
std::string ToJsonText(const GalleryData& data);
std::string ToJsonText(const BackgroundData& data);

// Save-file text to record. Pure functions over outside input: they never throw and cap the
// nesting they accept. An empty text is a new record, as a missing file is. A member that is
// absent or null reads as the field's default (empty list, 0, none); members this version
// does not know are ignored. Anything else that is not the record's shape (not JSON, not an
// object, a list holding something other than strings, a count outside 32 bits) is an error.
SaveRecordParse<MessageCompletionData> ParseMessageCompletionData(std::string_view text);
SaveRecordParse<GalleryData> ParseGalleryData(std::string_view text);
SaveRecordParse<BackgroundData> ParseBackgroundData(std::string_view text);

}  // namespace game
