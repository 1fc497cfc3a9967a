#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/content/character_so.h"
#include "game/content/message_so.h"

namespace game::testing {

// What a record holds when its file sets nothing: the authoring defaults.
inline void ExpectDefaults(const CharacterSO& character) {
  EXPECT_EQ(character.characterName, "");
  EXPECT_EQ(character.profilePicture, nullptr);
}

inline void ExpectDefaults(const MessageSO& conversation) {
  EXPECT_EQ(conversation.characterSO, nullptr);
  EXPECT_EQ(conversation.dialogueSO, nullptr);
  EXPECT_TRUE(conversation.messageRequirements.empty());
  EXPECT_EQ(conversation.phoneCallClip, nullptr);
  EXPECT_FALSE(conversation.triggersPhoneCall);
  EXPECT_EQ(conversation.callerCharacterSO, nullptr);
}

// The record `name` of `library`, which must be there and hold the authoring defaults.
template <class Record, class Library>
void ExpectDefaultsOf(const Library& library, const std::string& name) {
  const auto record = library.template Find<Record>(name);
  ASSERT_NE(record, nullptr) << name;
  ExpectDefaults(*record);
}

}  // namespace game::testing
