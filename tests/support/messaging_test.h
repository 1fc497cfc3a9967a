#pragma once

// The messages as the game runs them: the phone scene (phone_scene.h) on a run of the game,
// with a story written in code (story_records.h).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/game_test.h"
#include "tests/support/phone_scene.h"
#include "tests/support/story_records.h"

namespace game::messaging_test {

// One game with the phone and a story: the characters Mia and Sam, and the conversations each
// test writes.
class MessagingTest : public test::GameTest {
 protected:
  // Where the inbox keeps the conversations the player completed.
  static constexpr const char* kMessageFile = "messageData.json";

  ~MessagingTest() override { EndRun(); }  // its scenes point to the templates and the story

  // Starts the phone with these conversations in the inbox, runs its first frame. The inbox
  // makes its entries from `entry` when one is given.
  Phone& Start(std::vector<std::shared_ptr<const MessageSO>> messages = {},
               const engine::Template* entry = nullptr) {
    Run().AddScene(
        [&](engine::Scene& scene) { phone_ = AddPhone(scene, Run(), templates_, messages); });
    if (entry != nullptr) phone_.inbox->messageTemplate = entry;
    Frame();
    return phone_;
  }
  // Frames of kFrame (0.1 s).
  void Frame(int frames = 1) { Run().Step(frames); }
  // Frames of `seconds` each, for the typing pauses' own timing.
  void Step(double seconds, int frames = 1) {
    for (int i = 0; i < frames; ++i) Run().Frame(seconds);
  }
  // Plays `conversation` in the chat as a tapped entry does.
  void Open(const std::shared_ptr<const MessageSO>& conversation) {
    Chat& chat = *phone_.chat;
    chat.currentMessageSO = conversation;
    chat.SetProfileInformation(conversation->characterSO->profilePicture,
                               conversation->characterSO->characterName);
    chat.currentDialogue =
        std::shared_ptr<const DialogueSO>(conversation, conversation->dialogueSO);
    chat.ResetDialogue();
  }
  // The inbox entry's tap, as the player makes it.
  void Tap(const std::string& entry) {
    engine::SceneNode* node = phone_.entries->Find(entry);
    ASSERT_NE(node, nullptr) << entry;
    node->GetComponent<engine::Button>()->Press();
  }
  // On the options manager in charge, which a scene loaded again keeps from the first.
  void DevMode(bool on = true) { GameManager::Instance(GetEngine())->devMode = on; }
  // Frames until the chat's runner waits for an answer or has finished (devMode runs a line a
  // frame), at most `limit`.
  void Settle(int limit = 200) {
    for (int i = 0; i < limit && phone_.chat->Node().GetEngine()->Routines().ActiveCount() > 0; ++i)
      Frame();
  }
  // From assets that outlive restarts, for the story's records.
  const engine::PictureAsset* Picture(const char* key) const {
    const engine::PictureAsset* picture = assets_.FindPicture(key);
    EXPECT_NE(picture, nullptr) << key;
    return picture;
  }
  const engine::ClipAsset* Clip(const char* key) const {
    const engine::ClipAsset* clip = assets_.FindClip(key);
    EXPECT_NE(clip, nullptr) << key;
    return clip;
  }
  engine::Engine& GetEngine() { return Engine(); }

  engine::AssetCatalogue assets_ = disk_.Catalogue();
  Templates templates_;
  Story story_;
  Phone phone_;
  const CharacterSO* mia_ = story_.Character("Mia", Picture("Profiles/Mia"));
};

}  // namespace game::messaging_test
