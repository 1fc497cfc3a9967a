#pragma once

// What the three save-file loaders must do with any text, shared by their fuzz targets and by
// the test that replays the kept corpora.

#include <string>
#include <string_view>

#include "engine/io/json.h"
#include "game/save/save_record_json.h"

namespace game::fuzzing {

enum class SaveFileKind { Messages, Gallery, Background };

namespace detail {

// A refused text gives a reason and a new record; an accepted one is written back to a text
// that loads to the same record and is written again to the same text.
template <class Record, class Parser>
std::string CheckLoader(std::string_view text, Parser parse) {
  const SaveRecordParse<Record> parsed = parse(text);
  if (parsed.ok != parsed.error.empty()) return "ok and error disagree";
  if (!parsed.ok) return parsed.record == Record{} ? "" : "a refused text gave a filled record";
  const std::string written = ToJsonText(parsed.record);
  const SaveRecordParse<Record> again = parse(written);
  if (!again.ok) return "the written text does not load: " + again.error;
  if (!(again.record == parsed.record)) return "the written text loads to another record";
  if (ToJsonText(again.record) != written) return "writing again gives another text";
  return "";
}

// Any well-formed UTF-8 text survives as a name (and its length as the count).
template <class Record, class Parser>
std::string CheckRoundTrip(const Record& record, Parser parse) {
  const SaveRecordParse<Record> back = parse(ToJsonText(record));
  if (!back.ok) return "a written record does not load: " + back.error;
  return back.record == record ? "" : "a written record loads to another one";
}

}  // namespace detail

// Empty when every property holds for `text`; otherwise the first that fails.
inline std::string CheckSaveFileText(SaveFileKind kind, std::string_view text) {
  const bool nameable = engine::IsValidUtf8(text);
  const std::string name(text);
  std::string failure;
  switch (kind) {
    case SaveFileKind::Messages:
      failure = detail::CheckLoader<MessageCompletionData>(text, ParseMessageCompletionData);
      if (failure.empty() && nameable) {
        failure = detail::CheckRoundTrip(MessageCompletionData{{name, ""}, {name}},
                                         ParseMessageCompletionData);
      }
      break;
    case SaveFileKind::Gallery:
      failure = detail::CheckLoader<GalleryData>(text, ParseGalleryData);
      if (failure.empty() && nameable) {
        failure = detail::CheckRoundTrip(
            GalleryData{{name}, -static_cast<std::int32_t>(text.size() % 1000)}, ParseGalleryData);
      }
      break;
    case SaveFileKind::Background:
      failure = detail::CheckLoader<BackgroundData>(text, ParseBackgroundData);
      if (failure.empty() && nameable) {
        failure = detail::CheckRoundTrip(BackgroundData{name}, ParseBackgroundData);
      }
      break;
  }
  return failure;
}

}  // namespace game::fuzzing
