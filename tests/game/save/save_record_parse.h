#pragma once

// A text read as one of the three save records, seen from outside: whether it read, why not,
// and whether it gave a new record. The save-record tests and the corpus replay share it.

#include <string>
#include <string_view>

#include "fuzz/save_file_properties.h"
#include "game/save/save_record_json.h"

namespace game::testing {

using SaveFileKind = fuzzing::SaveFileKind;

struct ParseOutcome {
  bool ok;
  std::string error;
  bool isNewRecord;
};

template <class Record>
ParseOutcome Describe(const SaveRecordParse<Record>& parsed) {
  return {parsed.ok, parsed.error, parsed.record == Record{}};
}

inline ParseOutcome ParseAs(SaveFileKind kind, std::string_view text) {
  switch (kind) {
    case SaveFileKind::Messages:
      return Describe(ParseMessageCompletionData(text));
    case SaveFileKind::Gallery:
      return Describe(ParseGalleryData(text));
    case SaveFileKind::Background:
      return Describe(ParseBackgroundData(text));
  }
  return {};
}

}  // namespace game::testing
