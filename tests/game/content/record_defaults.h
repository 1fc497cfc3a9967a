#pragma once

#include <gtest/gtest.h>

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

}  // namespace game::testing
