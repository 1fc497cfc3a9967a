#pragma once

#include "engine/data/content_resolver.h"
#include "game/content/content_library.h"

namespace game {

// The records of `library` as scene files name them: a field of type
// std::shared_ptr<const MessageSO> finds the conversation of that name, and so on for
// characters, dialogues and image sets. The resolver holds its own copy of the library.
engine::ContentResolver ResolverFor(const ContentLibrary& library);

}  // namespace game
