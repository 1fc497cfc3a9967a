#pragma once

#include "engine/data/content_resolver.h"
#include "game/content/content_library.h"
#include "game/content/content_loader.h"

namespace game {

// The records of `library` as scene files name them: a field of type
// std::shared_ptr<const MessageSO> finds the conversation of that name, and so on for
// characters, dialogues and image sets. A name it has no record for is reported in the words of
// the content files ("no conversation named 'Welcom'; did you mean 'Welcome'?"). The resolver
// holds its own copy of the library.
engine::ContentResolver ResolverFor(const ContentLibrary& library);
// The same, knowing which records are missing because their files could not be read.
engine::ContentResolver ResolverFor(const ContentLoadResult& load);

}  // namespace game
