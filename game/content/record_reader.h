#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/data/data_error.h"
#include "engine/data/yaml_tree.h"
#include "engine/io/asset_catalogue.h"
#include "game/content/content_folders.h"
#include "game/content/content_store.h"

namespace game {

// Collects errors, at most kMaxErrorsPerFile for each file: a badly broken file should not
// bury the other files' messages.
class ContentErrors {
 public:
  static constexpr std::size_t kMaxErrorsPerFile = 100;

  void Add(const std::string& file, int line, std::string field, std::string message,
           int column = 0);
  engine::DataErrors Take();

 private:
  engine::DataErrors errors_;
  std::map<std::string, std::size_t, std::less<>> perFile_;
};

// A reference by name to a record that may be in a file not read yet. `slot` points into a
// record being built; it is filled once every file has been read.
template <class T>
struct PendingReference {
  const T** slot = nullptr;
  const void* owner = nullptr;  // the record whose field it is
  std::string name;
  std::string file;
  int line = 0;
  std::string field;
  int column = 0;
};

struct PendingReferences {
  std::vector<PendingReference<CharacterSO>> characters;
  std::vector<PendingReference<MessageSO>> messages;
  std::vector<PendingReference<DialogueSO>> dialogues;
};

// One file's record before it joins the store. It is kept only when its name is new, so
// nothing it holds may be registered anywhere else until then.
struct StagedRecord {
  std::unique_ptr<CharacterSO> character;
  std::unique_ptr<MessageSO> message;
  std::unique_ptr<DialogueSO> dialogue;
  std::unique_ptr<ImageSetSO> imageSet;
  std::unique_ptr<DialogueSO> inlineDialogue;
  std::vector<std::pair<const void*, RecordSource>> sources;
  PendingReferences references;
};

// How an error about a label no message of the dialogue has begins; the loader adds, once
// every file is read, where else the label is.
inline constexpr std::string_view kNoSuchLabel = "no message of this dialogue has the label ";

// Builds the record of one file from its YAML root (a map, or null for an empty file).
StagedRecord ReadRecord(RecordType type, std::string_view name, const std::string& file,
                        const engine::YamlNode& root, const engine::AssetCatalogue& catalogue,
                        ContentErrors& errors);

}  // namespace game
