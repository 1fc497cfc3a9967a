/*
 * Builds the two callbacks of an engine content resolver from a library: `find` looks a record up
 * by runtime type and name, and `whyMissing` words the reason when there is none. Both first turn
 * the type_index into a RecordType, then go back to a compile-time class through WithRecordClass,
 * because the library's lookups are templates. The two ResolverFor overloads differ only in
 * whether a list of unreadable records is handed on to `whyMissing`.
 */
#include "game/content/record_resolver.h"

#include <optional>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "game/content/missing_record.h"

namespace game {
namespace {

// Gives nullopt for a type that is none of the four record classes; `find` then answers with a
// null pointer and `whyMissing` with an empty string.
std::optional<RecordType> RecordTypeOf(std::type_index type) {
  if (type == typeid(MessageSO)) return RecordType::Conversation;
  if (type == typeid(CharacterSO)) return RecordType::Character;
  if (type == typeid(DialogueSO)) return RecordType::Dialogue;
  if (type == typeid(ImageSetSO)) return RecordType::ImageSet;
  return std::nullopt;
}

// Calls `visit` with the record class of `type`, as std::type_identity<T>.
template <class Visit>
void WithRecordClass(RecordType type, Visit visit) {
  switch (type) {
    case RecordType::Character:
      return visit(std::type_identity<CharacterSO>{});
    case RecordType::Conversation:
      return visit(std::type_identity<MessageSO>{});
    case RecordType::Dialogue:
      return visit(std::type_identity<DialogueSO>{});
    case RecordType::ImageSet:
      return visit(std::type_identity<ImageSetSO>{});
  }
}

engine::ContentResolver Resolver(const ContentLibrary& library,
                                 std::vector<UnreadableRecord> unreadable) {
  engine::ContentResolver resolver;
  resolver.find = [library](std::type_index type,
                            std::string_view name) -> std::shared_ptr<const void> {
    const std::optional<RecordType> recordType = RecordTypeOf(type);
    std::shared_ptr<const void> found;
    if (recordType) {
      WithRecordClass(*recordType, [&](auto record) {
        found = library.Find<typename decltype(record)::type>(name);
      });
    }
    return found;
  };
  resolver.whyMissing = [library, unreadable = std::move(unreadable)](
                            std::type_index type, std::string_view name) -> std::string {
    const std::optional<RecordType> recordType = RecordTypeOf(type);
    if (!recordType) return {};
    // Unreadable records come first: the name may be spelled correctly there, and suggesting a
    // similar one would mislead.
    if (const UnreadableRecord* record = FindUnreadable(unreadable, *recordType, name))
      return UnreadableRecordMessage(*record);
    engine::NameSuggestion nearest(name);
    WithRecordClass(*recordType, [&](auto record) {
      for (const auto& each : library.All<typename decltype(record)::type>())
        nearest.Consider(each->name);
    });
    return NoRecordMessage(*recordType, name, nearest);
  };
  return resolver;
}

}  // namespace

engine::ContentResolver ResolverFor(const ContentLibrary& library) {
  // With an empty list FindUnreadable has nothing to match, so a missing name is answered with the
  // nearest-name message.
  return Resolver(library, {});
}

engine::ContentResolver ResolverFor(const ContentLoadResult& load) {
  return Resolver(load.library, load.unreadable);
}

}  // namespace game
