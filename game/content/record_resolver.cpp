#include "game/content/record_resolver.h"

#include <typeinfo>

namespace game {

engine::ContentResolver ResolverFor(const ContentLibrary& library) {
  return [library](std::type_index type, std::string_view name) -> std::shared_ptr<const void> {
    if (type == typeid(MessageSO)) return library.Find<MessageSO>(name);
    if (type == typeid(CharacterSO)) return library.Find<CharacterSO>(name);
    if (type == typeid(DialogueSO)) return library.Find<DialogueSO>(name);
    if (type == typeid(ImageSetSO)) return library.Find<ImageSetSO>(name);
    return nullptr;
  };
}

}  // namespace game
