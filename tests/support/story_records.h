#pragma once

// A small story written in code for the messaging tests: lines as designers write them, and
// the characters and conversations that hold them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/asset_catalogue.h"
#include "game/content/character_so.h"
#include "game/content/dialogue_so.h"
#include "game/content/message.h"
#include "game/content/message_so.h"
#include "tests/support/message_lines.h"

namespace game::messaging_test {

// Lines, as designers write them.
using test::ChoiceLine;
using test::JumpLine;
using test::Line;
using test::PictureLine;
using test::VoiceLine;

// Characters and conversations; records point at each other, so the story keeps them all.
class Story {
 public:
  const CharacterSO* Character(const std::string& name, const engine::PictureAsset* picture) {
    auto character = std::make_shared<CharacterSO>();
    character->name = name;
    character->characterName = name;
    character->profilePicture = picture;
    characters_.push_back(character);
    return character.get();
  }

  struct Call {
    const engine::ClipAsset* clip = nullptr;
    const CharacterSO* caller = nullptr;
  };

  std::shared_ptr<const MessageSO> Conversation(const std::string& name,
                                                const CharacterSO* character,
                                                std::vector<Message> lines,
                                                std::vector<const MessageSO*> requirements = {},
                                                std::optional<Call> call = std::nullopt) {
    auto dialogue = std::make_shared<DialogueSO>();
    dialogue->name = name;
    dialogue->messages = std::move(lines);
    dialogues_.push_back(dialogue);
    auto conversation = std::make_shared<MessageSO>();
    conversation->name = name;
    conversation->characterSO = character;
    conversation->dialogueSO = dialogue.get();
    conversation->messageRequirements = std::move(requirements);
    if (call) {
      conversation->triggersPhoneCall = true;
      conversation->phoneCallClip = call->clip;
      conversation->callerCharacterSO = call->caller;
    }
    return conversation;
  }

 private:
  std::vector<std::shared_ptr<CharacterSO>> characters_;
  std::vector<std::shared_ptr<DialogueSO>> dialogues_;
};

}  // namespace game::messaging_test
