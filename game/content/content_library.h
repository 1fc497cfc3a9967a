#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/content/character_so.h"
#include "game/content/dialogue_so.h"
#include "game/content/image_set_so.h"
#include "game/content/message_so.h"
#include "game/content/record_source.h"

namespace game {

struct ContentStore;

// Every content record of the game, by type and name. Cheap to copy: copies share one
// immutable store. Every handle it gives out keeps the whole store alive, so the pointers
// between records (and from a record to its inline dialogue) stay valid as long as any
// handle does. Pictures and clips point into the asset catalogue, which must outlive them.
//
// T is one of CharacterSO, MessageSO, DialogueSO, ImageSetSO.
class ContentLibrary {
 public:
  ContentLibrary();  // empty
  explicit ContentLibrary(std::shared_ptr<const ContentStore> store);

  // The record of that type with exactly that name (case-sensitive), or null. Dialogues
  // written inside a conversation are not found by name: they belong to their conversation.
  template <class T>
  std::shared_ptr<const T> Find(std::string_view name) const;

  // Every record of the type, in name order (byte order of the names).
  template <class T>
  std::vector<std::shared_ptr<const T>> All() const;

  // Every conversation in name order: the same as All<MessageSO>().
  std::vector<std::shared_ptr<const MessageSO>> Conversations() const { return All<MessageSO>(); }

  // A handle for a record reached through another record (a conversation's dialogue, say), or
  // null when the record does not belong to this library.
  template <class T>
  std::shared_ptr<const T> Share(const T* record) const;

  // Where the record was written, or null for a record of another library.
  const RecordSource* SourceOf(const void* record) const;

 private:
  std::shared_ptr<const ContentStore> store_;
};

}  // namespace game
