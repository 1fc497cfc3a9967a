#pragma once

// The earlier generation's screens as its play scene holds them: the chat runner with its
// bubble list, typing indicator, answer container and bubble templates; the moderation game with
// its picture, counter, result and controls; the inbox with its list, panels and entry
// templates. Built by code on a run of the game; the records they play are the tests' own.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "game/content/character_so.h"
#include "game/content/dialogue_so.h"
#include "game/content/image_set_so.h"
#include "game/earlier/chat_manager.h"
#include "game/earlier/content_manager.h"
#include "game/earlier/inbox_manager.h"
#include "game/earlier/inbox_message.h"
#include "tests/support/code_template.h"
#include "tests/support/game_run.h"
#include "tests/support/quiet_log.h"
#include "tests/support/scene_parts.h"
#include "tests/support/test_disk.h"

namespace game::earlier_test {

using test::CodeTemplate;
using test::Disk;
using test::GameRun;
using test::QuietLog;

// Fine enough to tell a pause's length to a sixtieth of a second.
inline constexpr double kStep = 1.0 / 60.0;

// ---- The chat ----

// The bubbles as their template files have them: the text at "Message/MessageText", the
// picture at "Message/Image"; an answer is a button with its label below.
struct BubbleTemplates {
  BubbleTemplates();
  test::CodeTemplate text, player, image, answer;
};

struct ChatRig : test::ChatScreen {
  engine::Ref<ChatManager> chat;
};

ChatRig AddChat(engine::Scene& scene, const BubbleTemplates& templates);

// What the list shows, in order: the text of text bubbles ("me: " before the player's own),
// "[picture Name]" for picture bubbles.
std::vector<std::string> Transcript(const ChatRig& rig);

// An answer button's label.
std::string Label(const engine::Button& button);

// ---- The moderation game ----

struct ModerationRig : test::JudgeWidgets {
  engine::Ref<ContentManager> game;
  engine::Ref<engine::SceneNode> replay;
};

ModerationRig AddModeration(engine::Scene& scene);

// Judges every picture of the game through its thumbs buttons, `wrong` of them wrongly.
void PlayGame(const ModerationRig& rig, int wrong = 0);

// ---- The inbox ----

// What one entry template carries; the template reads it whenever it makes a copy, so
// follow-ups may name templates made after it.
struct EntrySpec {
  std::shared_ptr<const DialogueSO> dialogue;
  std::shared_ptr<const ImageSetSO> imageSet;
  std::shared_ptr<const CharacterSO> character;
  std::vector<const engine::Template*> followUps;
  std::string hint = "Good luck!";
};

// An entry template as the scene's files have it: the root named after the conversation, the
// InboxMessage with its button on the child "Entry", the name and picture inside it.
std::unique_ptr<test::CodeTemplate> EntryTemplate(std::string name, const EntrySpec& parts);

struct InboxRig {
  engine::Ref<InboxManager> inbox;
  engine::Ref<engine::SceneNode> list;
  engine::Ref<engine::SceneNode> endOfContent;
  engine::Ref<engine::SceneNode> allCompleted;
};

// After the chat and the game, so the entries find them while the scene is being created.
InboxRig AddInbox(engine::Scene& scene, const std::vector<const engine::Template*>& story,
                  const engine::Template* tutorial);

// The entries listed and not on their way out, by root name.
inline std::vector<std::string> Entries(const InboxRig& rig) {
  return test::LiveChildNames(*rig.list);
}

// The entry listed under `rootName`; a test failure (and an exception) when there is none.
InboxMessage& EntryNamed(const InboxRig& rig, const std::string& rootName);

}  // namespace game::earlier_test
