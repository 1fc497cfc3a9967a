#include "game/content/record_resolver.h"

#include <optional>
#include <typeinfo>
#include <vector>

#include "game/content/missing_record.h"

namespace game {
namespace {

std::optional<RecordType> RecordTypeOf(std::type_index type) {
  if (type == typeid(MessageSO)) return RecordType::Conversation;
  if (type == typeid(CharacterSO)) return RecordType::Character;
  if (type == typeid(DialogueSO)) return RecordType::Dialogue;
  if (type == typeid(ImageSetSO)) return RecordType::ImageSet;
  return std::nullopt;
}

template <class T>
void OfferNames(const ContentLibrary& library, engine::NameSuggestion& nearest) {
  for (const auto& record : library.All<T>()) nearest.Consider(record->name);
}

engine::ContentResolver Resolver(const ContentLibrary& library,
                                 std::vector<UnreadableRecord> unreadable) {
  engine::ContentResolver resolver;
  resolver.find = [library](std::type_index type,
                            std::string_view name) -> std::shared_ptr<const void> {
    if (type == typeid(MessageSO)) return library.Find<MessageSO>(name);
    if (type == typeid(CharacterSO)) return library.Find<CharacterSO>(name);
    if (type == typeid(DialogueSO)) return library.Find<DialogueSO>(name);
    if (type == typeid(ImageSetSO)) return library.Find<ImageSetSO>(name);
    return nullptr;
  };
  resolver.whyMissing = [library, unreadable = std::move(unreadable)](
                            std::type_index type, std::string_view name) -> std::string {
    const std::optional<RecordType> recordType = RecordTypeOf(type);
    if (!recordType) return {};
    if (const UnreadableRecord* record = FindUnreadable(unreadable, *recordType, name))
      return UnreadableRecordMessage(*record);
    engine::NameSuggestion nearest(name);
    switch (*recordType) {
      case RecordType::Character:
        OfferNames<CharacterSO>(library, nearest);
        break;
      case RecordType::Conversation:
        OfferNames<MessageSO>(library, nearest);
        break;
      case RecordType::Dialogue:
        OfferNames<DialogueSO>(library, nearest);
        break;
      case RecordType::ImageSet:
        OfferNames<ImageSetSO>(library, nearest);
        break;
    }
    return NoRecordMessage(*recordType, name, nearest);
  };
  return resolver;
}

}  // namespace

engine::ContentResolver ResolverFor(const ContentLibrary& library) {
  return Resolver(library, {});
}

engine::ContentResolver ResolverFor(const ContentLoadResult& load) {
  return Resolver(load.library, load.unreadable);
}

}  // namespace game
