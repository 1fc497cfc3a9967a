/*
 * Gives typed, read-only access to the records of one shared store. Lookups by name or type pick
 * the store's matching table through the Named overloads, while Share and SourceOf go by a
 * record's address. The shared pointers handed out own the store and not the single record, so a
 * record stays valid even after the library is gone.
 */
#include "game/content/content_library.h"

#include "game/content/content_store.h"

namespace game {
namespace {

// The pointer argument is never read; its type alone selects the table at compile time.
const ContentStore::ByName<CharacterSO>& Named(const ContentStore& store, const CharacterSO*) {
  return store.characters;
}
const ContentStore::ByName<MessageSO>& Named(const ContentStore& store, const MessageSO*) {
  return store.messages;
}
const ContentStore::ByName<DialogueSO>& Named(const ContentStore& store, const DialogueSO*) {
  return store.dialogues;
}
const ContentStore::ByName<ImageSetSO>& Named(const ContentStore& store, const ImageSetSO*) {
  return store.imageSets;
}

}  // namespace

ContentLibrary::ContentLibrary() : ContentLibrary(std::make_shared<const ContentStore>()) {}

// A null store becomes an empty one, so the lookups can dereference store_ without a check.
ContentLibrary::ContentLibrary(std::shared_ptr<const ContentStore> store)
    : store_(store ? std::move(store) : std::make_shared<const ContentStore>()) {}

template <class T>
std::shared_ptr<const T> ContentLibrary::Find(std::string_view name) const {
  const auto& byName = Named(*store_, static_cast<const T*>(nullptr));
  auto it = byName.find(name);
  if (it == byName.end()) return nullptr;
  // Shares ownership with store_ but points at the record, so holding one record keeps the whole
  // store alive.
  return std::shared_ptr<const T>(store_, it->second.get());
}

template <class T>
std::vector<std::shared_ptr<const T>> ContentLibrary::All() const {
  const auto& byName = Named(*store_, static_cast<const T*>(nullptr));
  std::vector<std::shared_ptr<const T>> all;
  all.reserve(byName.size());
  for (const auto& [name, record] : byName) all.emplace_back(store_, record.get());
  return all;
}

template <class T>
std::shared_ptr<const T> ContentLibrary::Share(const T* record) const {
  // A record absent from this store's sources is refused, because holding this store would not
  // keep it alive.
  if (record == nullptr || store_->sources.find(record) == store_->sources.end()) return nullptr;
  return std::shared_ptr<const T>(store_, record);
}

// The result points into the store, so it is valid only while something still holds that store.
const RecordSource* ContentLibrary::SourceOf(const void* record) const {
  auto it = store_->sources.find(record);
  return it == store_->sources.end() ? nullptr : &it->second;
}

// The template bodies are in this source file, so other files can link only against the types
// instantiated here. A new record type needs its own Named overload and a line for Find, All and
// Share.
template std::shared_ptr<const CharacterSO> ContentLibrary::Find(std::string_view) const;
template std::shared_ptr<const MessageSO> ContentLibrary::Find(std::string_view) const;
template std::shared_ptr<const DialogueSO> ContentLibrary::Find(std::string_view) const;
template std::shared_ptr<const ImageSetSO> ContentLibrary::Find(std::string_view) const;
template std::vector<std::shared_ptr<const CharacterSO>> ContentLibrary::All() const;
template std::vector<std::shared_ptr<const MessageSO>> ContentLibrary::All() const;
template std::vector<std::shared_ptr<const DialogueSO>> ContentLibrary::All() const;
template std::vector<std::shared_ptr<const ImageSetSO>> ContentLibrary::All() const;
template std::shared_ptr<const CharacterSO> ContentLibrary::Share(const CharacterSO*) const;
template std::shared_ptr<const MessageSO> ContentLibrary::Share(const MessageSO*) const;
template std::shared_ptr<const DialogueSO> ContentLibrary::Share(const DialogueSO*) const;
template std::shared_ptr<const ImageSetSO> ContentLibrary::Share(const ImageSetSO*) const;

}  // namespace game
