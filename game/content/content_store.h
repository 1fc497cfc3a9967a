#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/content/character_so.h"
#include "game/content/dialogue_so.h"
#include "game/content/image_set_so.h"
#include "game/content/message_so.h"
#include "game/content/record_source.h"

namespace game {

// Everything one load produced, owned in one place so that the records' plain pointers to each
// other stay valid while any handle to any of them lives. Written only by the loader.
struct ContentStore {
  template <class T>
  using ByName = std::map<std::string, std::unique_ptr<T>, std::less<>>;

  ByName<CharacterSO> characters;
  ByName<MessageSO> messages;
  ByName<DialogueSO> dialogues;                              // the dialogue files
  std::vector<std::unique_ptr<DialogueSO>> inlineDialogues;  // written inside a conversation
  ByName<ImageSetSO> imageSets;
  std::unordered_map<const void*, RecordSource> sources;
};

}  // namespace game
