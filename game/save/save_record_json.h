#pragma once

#include <string>
#include <string_view>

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
