/*
 * Compares records field by field. SameChat joins the character and line comparisons, and
 * SameLines walks two dialogues in step through SameLine and SameChoice. Conversations that an
 * answer refers to are matched by name alone, so cycles among them are not followed.
 */
#include "game/content/record_equality.h"

#include <algorithm>

namespace game {

namespace {

bool SameNames(const std::vector<const MessageSO*>& a, const std::vector<const MessageSO*>& b) {
  return std::equal(
      a.begin(), a.end(), b.begin(), b.end(), [](const MessageSO* x, const MessageSO* y) {
        // Either both are null or neither is; y is then dereferenced only where x, and therefore
        // y, is set.
        return (x == nullptr) == (y == nullptr) && (x == nullptr || x->name == y->name);
      });
}

bool SameChoice(const PlayerChoice& a, const PlayerChoice& b) {
  return a.answerA == b.answerA && a.answerB == b.answerB && a.nextIndexA == b.nextIndexA &&
         a.nextIndexB == b.nextIndexB && SameNames(a.nextMessagesA, b.nextMessagesA) &&
         SameNames(a.nextMessagesB, b.nextMessagesB);
}

bool SameLine(const Message& a, const Message& b) {
  return a.messageType == b.messageType && a.messageText == b.messageText &&
         a.messageImage == b.messageImage && a.messageAudioClip == b.messageAudioClip &&
         a.saveToGallery == b.saveToGallery && SameChoice(a.choice, b.choice) &&
         a.jumpToIndex == b.jumpToIndex && a.nextIndex == b.nextIndex && a.label == b.label &&
         a.transcript == b.transcript;
}

bool SameCharacter(const CharacterSO* a, const CharacterSO* b) {
  // With one side null, the addresses are equal only if the other is null too.
  if (a == nullptr || b == nullptr) return a == b;
  return a->characterName == b->characterName && a->profilePicture == b->profilePicture;
}

}  // namespace

bool SameLines(const DialogueSO* a, const DialogueSO* b) {
  if (a == nullptr || b == nullptr) return a == b;
  // Given both ends, std::equal compares the lengths as well: a dialogue is not the same as a
  // longer one that begins with it. The dialogues' own names are not compared.
  return std::equal(a->messages.begin(), a->messages.end(), b->messages.begin(), b->messages.end(),
                    SameLine);
}

bool SameChat(const MessageSO& a, const MessageSO& b) {
  return SameCharacter(a.characterSO, b.characterSO) && SameLines(a.dialogueSO, b.dialogueSO);
}

bool SameImageSet(const ImageSetSO* a, const ImageSetSO* b) {
  if (a == nullptr || b == nullptr) return a == b;
  return a->images == b->images && a->criteria == b->criteria;
}

}  // namespace game
