#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/data_error.h"
#include "engine/io/asset_catalogue.h"
#include "game/content/content_folders.h"
#include "game/content/content_library.h"

namespace game {

// A content file bigger than this is refused unread: no record needs anywhere near it.
inline constexpr std::size_t kMaxContentFileBytes = std::size_t{1} << 20;

// The deepest nesting a content file may have. Records need five levels (a conversation, its
// dialogue, the list of lines, a line, its choice, a list of names); anything much deeper is
// not a record, and refusing it early keeps every later step shallow.
inline constexpr int kMaxContentNesting = 32;

// A record whose file could not be read (it does not parse, or cannot be opened): it is
// missing from the library, and what names it is told so rather than that there is no such
// record.
struct UnreadableRecord {
  RecordType type = RecordType::Conversation;
  std::string name;
  std::string file;  // as errors name it
};

// What a load gives: the records that could be read, and every problem found. The game refuses
// to start when `errors` is not empty; the content tool reports them all.
struct ContentLoadResult {
  ContentLibrary library;
  engine::DataErrors errors;
  std::vector<UnreadableRecord> unreadable;  // in the order read

  bool Ok() const { return errors.empty(); }
  // Every error on its own line, in the order found.
  std::string ErrorText() const;
};

// One content file's text. `key` is its catalogue key ("conversations/Welcome"): the top folder
// chooses the record type and the last part is the record's name. `file` is what errors call
// the file; the key is used when it is empty.
struct ContentText {
  std::string key;
  std::string text;
  std::string file;
};

// Reads every content file of the catalogue (AssetKind::Content) and builds the records.
// Pictures and clips are looked up in `catalogue`, which must outlive the records.
ContentLoadResult LoadContent(const engine::AssetCatalogue& catalogue);

// The same from texts already in memory: no file is touched. References between records are
// resolved among `files` only.
ContentLoadResult ParseContent(std::span<const ContentText> files,
                               const engine::AssetCatalogue& catalogue);
ContentLoadResult ParseContent(std::string_view key, std::string_view text,
                               const engine::AssetCatalogue& catalogue);

}  // namespace game
