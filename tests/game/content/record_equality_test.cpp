/*
 * Compares chats and image sets by what they hold. Two record graphs built separately with equal
 * values must compare equal although their pointers differ, and then one field at a time is
 * changed and must make the comparison fail. The chat cases reach from the conversation through
 * its dialogue and character to a conversation named by an answer.
 */
#include "game/content/record_equality.h"

#include <gtest/gtest.h>

#include <functional>

namespace game {
namespace {

// A conversation with two lines and a choice, as one load makes it; each case changes a copy.
struct Records {
  CharacterSO mia{"Mia", "Mia", nullptr};
  MessageSO next;
  DialogueSO dialogue;
  MessageSO conversation;

  // The pointers set here lead to this object's own members, so a copied Records would still point
  // into its source. Each test therefore builds a new one and changes that.
  Records() {
    next.name = "Next";
    Message text;
    text.messageText = "Hi";
    Message choice;
    choice.messageType = MessageType::Choice;
    choice.choice.answerA = "Yes";
    // With two messages, index 2 lies just past the last; the case "a target" moves it back to 0.
    choice.choice.nextIndexA = 2;
    choice.choice.nextMessagesA = {&next};
    dialogue.messages = {text, choice};
    conversation.name = "Hello";
    conversation.characterSO = &mia;
    conversation.dialogueSO = &dialogue;
  }
};

TEST(RecordEqualityTest, TwoLoadsOfTheSameFilesPlayTheSame) {
  const Records a;
  const Records b;
  EXPECT_TRUE(SameChat(a.conversation, b.conversation)) << "compared by value, not by address";
}

TEST(RecordEqualityTest, AnyChangeTheChatWouldShowCounts) {
  // Only its address matters here: it replaces a null picture.
  const engine::PictureAsset picture;
  const struct {
    const char* change;
    std::function<void(Records&)> apply;
  } cases[] = {
      {"a text", [](Records& r) { r.dialogue.messages[0].messageText = "Hello"; }},
      {"a type", [](Records& r) { r.dialogue.messages[0].messageType = MessageType::Audio; }},
      {"a picture", [&](Records& r) { r.dialogue.messages[0].messageImage = &picture; }},
      {"a gallery flag", [](Records& r) { r.dialogue.messages[0].saveToGallery = true; }},
      {"a jump", [](Records& r) { r.dialogue.messages[0].jumpToIndex = true; }},
      {"an answer", [](Records& r) { r.dialogue.messages[1].choice.answerB = "No"; }},
      {"a target", [](Records& r) { r.dialogue.messages[1].choice.nextIndexA = 0; }},
      {"a named conversation", [](Records& r) { r.next.name = "Later"; }},
      {"a line more", [](Records& r) { r.dialogue.messages.emplace_back(); }},
      {"the character's name", [](Records& r) { r.mia.characterName = "Mia R."; }},
      {"no character", [](Records& r) { r.conversation.characterSO = nullptr; }},
      {"no dialogue", [](Records& r) { r.conversation.dialogueSO = nullptr; }},
  };
  const Records original;
  for (const auto& c : cases) {
    Records changed;
    c.apply(changed);
    EXPECT_FALSE(SameChat(original.conversation, changed.conversation)) << c.change;
  }
}

TEST(RecordEqualityTest, ImageSetsAreTheSameWithTheSamePicturesAndCriteria) {
  const engine::PictureAsset cat;
  const engine::PictureAsset scam;
  const ImageSetSO queue{"Queue", {&cat, &scam}, {true, false}};
  // The copy keeps the same picture pointers, so the criterion changed below is the only
  // difference.
  ImageSetSO again = queue;
  EXPECT_TRUE(SameImageSet(&queue, &again));
  again.criteria[1] = true;
  EXPECT_FALSE(SameImageSet(&queue, &again));
  // Null equals null, but a set never equals null.
  EXPECT_FALSE(SameImageSet(&queue, nullptr));
  EXPECT_TRUE(SameImageSet(nullptr, nullptr));
}

}  // namespace
}  // namespace game
