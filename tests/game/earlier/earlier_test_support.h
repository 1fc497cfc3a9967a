#pragma once

// The earlier generation as a scene holds it: the chat runner with its bubble list, typing
// indicator, answer container and bubble templates, and the moderation game with its picture,
// counter, result and controls (the inbox: earlier_inbox_rig.h). Built by code over one run of
// the game (media_test's run: data directory, preferences, audio).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/content/character_so.h"
#include "game/content/dialogue_so.h"
#include "game/content/image_set_so.h"
#include "game/earlier/chat_manager.h"
#include "game/earlier/content_manager.h"
#include "game/earlier/inbox_manager.h"
#include "game/earlier/inbox_message.h"
#include "game/services/options/game_manager.h"
#include "tests/support/code_template.h"
#include "tests/support/game_run.h"
#include "tests/support/message_lines.h"
#include "tests/support/quiet_log.h"
#include "tests/support/scene_parts.h"

namespace game::earlier_test {

using test::CodeTemplate;
using test::Disk;
using test::GameRun;
using test::QuietLog;

// Fine enough to tell a pause's length to a sixtieth of a second.
inline constexpr double kStep = 1.0 / 60.0;

inline void Frame(GameRun& run, double step = kStep) {
  run.Frame(step);
}

inline void Advance(GameRun& run, double seconds) {
  run.Advance(seconds, kStep);
}

// ---- Content records ----

using test::ChoiceLine;
using test::JumpLine;
using test::Line;
using test::PictureLine;
using test::VoiceLine;

// An empty list is accepted, and the inbox tests start with one. The result is const, so a test
// that needs other lines makes a new record and hands that over.
inline std::shared_ptr<const DialogueSO> Dialogue(std::vector<Message> lines) {
  auto dialogue = std::make_shared<DialogueSO>();
  dialogue->name = "Dialogue";
  dialogue->messages = std::move(lines);
  return dialogue;
}

// `count` pictures (the run's few, repeated) with these criteria.
inline std::shared_ptr<const ImageSetSO> ImageSet(const GameRun& run, std::vector<bool> criteria,
                                                  std::size_t count = 0) {
  const char* keys[] = {"Moderation/Sunset", "Moderation/Office", "GalleryImages/Office",
                        "GalleryImages/Beach", "GalleryImages/TeamPhoto"};
  auto set = std::make_shared<ImageSetSO>();
  set->name = "Queue";
  // Zero means one picture per criterion. A larger count leaves pictures at the end without a
  // criterion, and PlayGame takes those as ones to reject.
  if (count == 0) count = criteria.size();
  // The keys wrap around: index 5 is "Moderation/Sunset" again, so ten criteria use each key
  // twice.
  for (std::size_t i = 0; i < count; ++i) set->images.push_back(run.Picture(keys[i % 5]));
  // Moved last because the default count above reads its size.
  set->criteria = std::move(criteria);
  return set;
}

inline std::shared_ptr<const CharacterSO> Character(const GameRun& run, std::string name) {
  auto character = std::make_shared<CharacterSO>();
  // Copied here and moved on the next line; the other way round this field would read a moved-from
  // string.
  character->name = name;
  character->characterName = std::move(name);
  // The portrait is the same for every character, so comparing pictures shows that one was set,
  // not whose it is.
  character->profilePicture = run.Picture("Profiles/Mia");
  return character;
}

// ---- The chat ----

// The bubbles as their template files have them: the text at "Message/MessageText", the
// picture at "Message/Image"; an answer is a button with its label below.
struct BubbleTemplates {
  CodeTemplate text{
      "TextBubble", [](engine::SceneNode& root) {
        root.CreateChild("Message").CreateChild("MessageText").AddComponent<engine::Text>();
      }};
  // Has the same tree as the text bubble. The template name is the difference, and Bubbles relies
  // on it to mark the player's lines.
  CodeTemplate player{
      "PlayerBubble", [](engine::SceneNode& root) {
        root.CreateChild("Message").CreateChild("MessageText").AddComponent<engine::Text>();
      }};
  CodeTemplate image{
      "ImageBubble", [](engine::SceneNode& root) {
        root.CreateChild("Message").CreateChild("Image").AddComponent<engine::Image>();
      }};
  // The button sits on the root because Answers takes it from the direct children of the choice
  // container; Label then looks for the child below it.
  CodeTemplate answer{"Answer", [](engine::SceneNode& root) {
                        root.AddComponent<engine::Button>();
                        root.CreateChild("Label").AddComponent<engine::Text>();
                      }};
};

struct ChatRig : test::ChatScreen {
  engine::Ref<ChatManager> chat;
};

inline ChatRig AddChat(engine::Scene& scene, const BubbleTemplates& templates) {
  ChatRig rig;
  ChatManager& chat = scene.CreateNode("Chat").AddComponent<ChatManager>();
  static_cast<test::ChatScreen&>(rig) = test::AddChatScreen(scene);
  rig.chat = chat;
  test::WireChat(chat, rig,
                 {&templates.text, &templates.player, &templates.image, &templates.answer});
  return rig;
}

// What the list shows, in order, skipping the typing indicator and bubbles on their way out:
// the text of text bubbles, "[picture Name]" for picture bubbles.
inline std::vector<std::string> Bubbles(const ChatRig& rig) {
  std::vector<std::string> shown;
  for (const auto& child : rig.list->Children()) {
    // Destruction is only requested at first, so a bubble on its way out can still be among the
    // children.
    if (child.get() == rig.typing.Get() || child->IsDestroyRequested()) continue;
    // The picture path is tried first; a bubble that has it is never read as text.
    const engine::SceneNode* image = child->Find("Message/Image");
    if (image != nullptr) {
      const auto* widget = image->GetComponent<engine::Image>();
      // Without a widget or a picture this yields "[picture ]", so the bubble still takes its
      // place in the result.
      shown.push_back("[picture " + (widget && widget->picture ? widget->picture->name : "") + "]");
      continue;
    }
    const engine::SceneNode* text = child->Find("Message/MessageText");
    // An instance is named after its template plus "(Clone)". A player's "Yes" comes out as "me:
    // Yes", and a bubble without a text node as "?".
    const std::string who = child->Name() == "PlayerBubble(Clone)" ? "me: " : "";
    shown.push_back(who + (text ? text->GetComponent<engine::Text>()->text : "?"));
  }
  return shown;
}

// The answer buttons still open, by label.
inline std::vector<engine::Button*> Answers(const ChatRig& rig) {
  // Plain pointers in the container's order, to be used before the answers are destroyed. A child
  // without a Button would appear as null.
  std::vector<engine::Button*> buttons;
  for (const auto& child : rig.choices->Children())
    if (!child->IsDestroyRequested()) buttons.push_back(child->GetComponent<engine::Button>());
  return buttons;
}

inline std::string Label(const engine::Button& button) {
  const engine::SceneNode* label = button.Node().Find("Label");
  return label ? label->GetComponent<engine::Text>()->text : "?";
}

// The chat speed comes from the game's options, which the scene carries.
using test::AddOptions;

// ---- The moderation game ----

struct ModerationRig : test::JudgeWidgets {
  engine::Ref<ContentManager> game;
  engine::Ref<engine::SceneNode> replay;
};

inline ModerationRig AddModeration(engine::Scene& scene) {
  ModerationRig rig;
  ContentManager& game = scene.CreateNode("Moderation").AddComponent<ContentManager>();
  rig.game = game;
  engine::SceneNode& screen = scene.CreateNode("ModerationScreen");
  rig.picture = screen.CreateChild("Picture").AddComponent<engine::Image>();
  rig.index = screen.CreateChild("Index").AddComponent<engine::Text>();
  rig.result = screen.CreateChild("Result").AddComponent<engine::Text>();
  rig.hint = screen.CreateChild("Hint").AddComponent<engine::Text>();
  rig.continueObject = screen.CreateChild("Continue");
  rig.replay = screen.CreateChild("Replay");
  rig.up = screen.CreateChild("Up").AddComponent<engine::Button>();
  rig.down = screen.CreateChild("Down").AddComponent<engine::Button>();
  test::WireJudge(game, rig);
  game.replayButton = rig.replay;
  return rig;
}

// Judges every picture of the game through its thumbs buttons, `wrong` of them wrongly.
inline void PlayGame(const ModerationRig& rig, int wrong = 0) {
  ContentManager& game = *rig.game;
  for (int i = 0; i < game.maxImages && !game.isJudgingComplete; ++i) {
    const auto index = static_cast<std::size_t>(game.currentImageIndex);
    const bool right = index < game.imageSet->criteria.size() && game.imageSet->criteria[index];
    const bool answer = wrong-- > 0 ? !right : right;
    (answer ? rig.up : rig.down)->Press();
  }
}

}  // namespace game::earlier_test
