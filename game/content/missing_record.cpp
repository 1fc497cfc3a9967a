/*
 * Words the errors for a reference that leads to no record, and finds out whether the named record
 * exists in a file that could not be read.
 */
#include "game/content/missing_record.h"

#include "game/content/content_strings.h"

namespace game {

std::string NoRecordMessage(RecordType type, std::string_view name,
                            const engine::NameSuggestion& nearest) {
  std::string message = "no " + std::string(RecordTypeLabel(type)) + " named " + Quoted(name);
  // A name with a slash is most likely a path, so the hint about folders replaces the spelling
  // suggestion.
  if (name.find('/') != std::string_view::npos) {
    return message + " (records are named by their file's name, without folders)";
  }
  return message + nearest.DidYouMean();
}

std::string UnreadableRecordMessage(const UnreadableRecord& record) {
  return "the " + std::string(RecordTypeLabel(record.type)) + " " + Quoted(record.name) +
         " is in a file that could not be read: " + record.file + " (its own error says why)";
}

// Type and name must both match, and the first match wins. The pointer refers into the caller's
// array, so a repeated lookup gives the same address, which the loader relies on to report each
// unreadable record once.
const UnreadableRecord* FindUnreadable(std::span<const UnreadableRecord> unreadable,
                                       RecordType type, std::string_view name) {
  for (const UnreadableRecord& record : unreadable) {
    if (record.type == type && record.name == name) return &record;
  }
  return nullptr;
}

}  // namespace game
