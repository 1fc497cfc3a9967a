#pragma once

// The records the earlier generation's tests play: lines as designers write them, a dialogue
// of them, a moderation queue of the run's pictures, a character.

#include <memory>
#include <string>
#include <vector>

#include "game/content/character_so.h"
#include "game/content/dialogue_so.h"
#include "game/content/image_set_so.h"
#include "tests/support/game_run.h"
#include "tests/support/message_lines.h"

namespace game::earlier_test {

using test::ChoiceLine;
using test::JumpLine;
using test::Line;
using test::PictureLine;
using test::VoiceLine;

inline std::shared_ptr<const DialogueSO> Dialogue(std::vector<Message> lines) {
  auto dialogue = std::make_shared<DialogueSO>();
  dialogue->name = "Dialogue";
  dialogue->messages = std::move(lines);
  return dialogue;
}

// `count` pictures (the run's few, repeated) with these criteria.
inline std::shared_ptr<const ImageSetSO> ImageSet(const test::GameRun& run,
                                                  std::vector<bool> criteria,
                                                  std::size_t count = 0) {
  const char* keys[] = {"Moderation/Sunset", "Moderation/Office", "GalleryImages/Office",
                        "GalleryImages/Beach", "GalleryImages/TeamPhoto"};
  auto set = std::make_shared<ImageSetSO>();
  set->name = "Queue";
  if (count == 0) count = criteria.size();
  for (std::size_t i = 0; i < count; ++i) set->images.push_back(run.Picture(keys[i % 5]));
  set->criteria = std::move(criteria);
  return set;
}

inline std::shared_ptr<const CharacterSO> Character(const test::GameRun& run, std::string name) {
  auto character = std::make_shared<CharacterSO>();
  character->name = name;
  character->characterName = std::move(name);
  character->profilePicture = run.Picture("Profiles/Mia");
  return character;
}

}  // namespace game::earlier_test
