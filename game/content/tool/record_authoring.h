#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/content/content_folders.h"

namespace game {

// The create menu of the content tool: what designers pick, and the name a record gets when
// they give none.
struct RecordMenuEntry {
  RecordType type;
  std::string_view menuEntry;    // "Character Profile", "Data/MessageSO", ...
  std::string_view defaultName;  // "New Character", "MessageSO", ...
};

// In menu order.
std::span<const RecordMenuEntry> RecordMenu();

// The entry for a menu name or a short name ("Character Profile", "character", "MessageSO",
// "conversation", "Data/DialogueSO", "dialogue", "Image Set", "imageset", ...), ignoring case,
// spaces, '-' and '_'.
const RecordMenuEntry* FindRecordMenuEntry(std::string_view text);

// Why `name` cannot name a record file, or nothing when it can. A record name becomes a file
// name inside the type's folder, so anything that could lead elsewhere or hide the file is
// refused: '/', '\\', "..", NUL and other control characters, a leading dot, leading or
// trailing spaces, the empty name and names longer than 200 bytes.
std::optional<std::string> RecordNameProblem(std::string_view name);

// A new record of the type with every field at its default, as YAML; a dialogue, and a
// conversation's own, start with one example message and, in comments, an example choice
// with labels.
std::string NewRecordText(RecordType type);

struct NewRecordResult {
  bool ok = false;
  std::filesystem::path file;  // the file written, or the one in the way
  std::string error;
};

// Writes assets/content/<folder>/<name>.yaml with NewRecordText. Never replaces a file, and
// refuses a name that a record of the type already has anywhere in its folder.
NewRecordResult CreateRecordFile(const std::filesystem::path& assetsDir, RecordType type,
                                 std::string_view name);

}  // namespace game
