#pragma once

#include <string>
#include <vector>

#include "engine/io/asset_catalogue.h"
#include "game/content/character_so.h"
#include "game/content/dialogue_so.h"
#include "game/content/transcript.h"

namespace game {

// One conversation, shown as one entry in the inbox. Its `name` is the conversation's identity
// everywhere: the save file, requirement checks, inbox entries and the moderation result.
//
// References to other records are plain pointers: every record of one load lives exactly as
// long as the others (see ContentLibrary), and requirements may form cycles, which owning
// pointers would leak.
struct MessageSO {
  std::string name;
  const CharacterSO* characterSO = nullptr;
  const DialogueSO* dialogueSO = nullptr;
  std::vector<const MessageSO*> messageRequirements;
  // Answers that must have been taken first, each as "<conversation>.<label>": the label of
  // the line that the answer leads to. A conversation so required of an answer the player did
  // not take never opens, and a finished story does not wait for it.
  std::vector<std::string> answerRequirements;
  const engine::ClipAsset* phoneCallClip = nullptr;
  bool triggersPhoneCall = false;
  const CharacterSO* callerCharacterSO = nullptr;
  // What the call says, captioned on the call screen as the recording plays.
  Transcript transcript;
};

}  // namespace game
