#pragma once

#include "game/content/dialogue_so.h"
#include "game/content/image_set_so.h"
#include "game/content/message_so.h"

namespace game {

// Whether two records, perhaps of two loads of the story, would play the same. Records of one
// load refer to each other by address, so what they refer to is compared by name (and pictures
// and clips, which outlive a load, by address).

// The same lines: types, texts, pictures, clips, gallery flags, answers and targets.
bool SameLines(const DialogueSO* a, const DialogueSO* b);

// What the chat shows of a conversation: its character's name and picture, and its lines.
bool SameChat(const MessageSO& a, const MessageSO& b);

// The same pictures with the same criteria.
bool SameImageSet(const ImageSetSO* a, const ImageSetSO* b);

}  // namespace game
