/*
 * Builds the chat, moderation and inbox screens in code, wires their managers to them, and drives
 * or reads them for the tests. Each Add function creates the manager and its widgets, sets the
 * manager's fields and returns a rig of references to both. Child names such as "Label", "Entry"
 * and "Message/Image" tie the builders to the readers, which find nodes by path, so a rename has
 * to be made on both sides.
 */
#include "tests/support/earlier_scene.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game::earlier_test {

namespace {

// Shared by the text and player templates, whose bubbles are built alike and differ in their root
// name.
void AddText(engine::SceneNode& root) {
  test::AddBubbleText(root);
}

}  // namespace

// The names given here reach the copies: Transcript knows the player's bubbles by
// "PlayerBubble(Clone)".
BubbleTemplates::BubbleTemplates()
    : text("TextBubble", AddText),
      player("PlayerBubble", AddText),
      image("ImageBubble", test::AddBubblePicture),
      answer("Answer", [](engine::SceneNode& root) {
        root.AddComponent<engine::Button>();
        root.CreateChild("Label").AddComponent<engine::Text>();
      }) {}

ChatRig AddChat(engine::Scene& scene, const BubbleTemplates& templates) {
  ChatRig rig;
  ChatManager& chat = scene.CreateNode("Chat").AddComponent<ChatManager>();
  // Fills just the inherited screen part of the rig through its base type; the chat reference is
  // set separately.
  static_cast<test::ChatScreen&>(rig) = test::AddChatScreen(scene);
  rig.chat = chat;
  // The templates are handed over as pointers, so the caller's BubbleTemplates must live as long
  // as the chat can make bubbles.
  test::WireChat(chat, rig,
                 {&templates.text, &templates.player, &templates.image, &templates.answer});
  return rig;
}

// A bubble with a picture node is listed as a picture, whatever text it has. Gaps stay visible
// instead of failing: a missing picture gives "[picture ]" and a missing text node "?", so a
// player's bubble without one reads "me: ?".
std::vector<std::string> Transcript(const ChatRig& rig) {
  std::vector<std::string> shown;
  for (const engine::SceneNode* bubble : rig.Bubbles()) {
    if (const engine::SceneNode* image = bubble->Find("Message/Image")) {
      const auto* widget = image->GetComponent<engine::Image>();
      shown.push_back("[picture " + (widget && widget->picture ? widget->picture->name : "") + "]");
      continue;
    }
    const engine::SceneNode* text = bubble->Find("Message/MessageText");
    const std::string who = bubble->Name() == "PlayerBubble(Clone)" ? "me: " : "";
    shown.push_back(who + (text ? text->GetComponent<engine::Text>()->text : "?"));
  }
  return shown;
}

std::string Label(const engine::Button& button) {
  const engine::SceneNode* label = button.Node().Find("Label");
  return label ? label->GetComponent<engine::Text>()->text : "?";
}

ModerationRig AddModeration(engine::Scene& scene) {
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
  // The widgets are passed on from the rig, so they must have been created by now. The replay
  // control is not one of the shared judge widgets and is wired on its own below.
  test::WireJudge(game, rig);
  game.replayButton = rig.replay;
  return rig;
}

// The wrong answers come first. With criteria {true, false} and `wrong` 1, the first picture gets
// thumbs down, which is wrong, and the second thumbs down, which is right.
void PlayGame(const ModerationRig& rig, int wrong) {
  ContentManager& game = *rig.game;
  for (int i = 0; i < game.maxImages && !game.isJudgingComplete; ++i) {
    // Taken from the game on each turn, not from `i`, so a game already under way is judged from
    // where it stands. `i` merely limits the number of presses.
    const auto index = static_cast<std::size_t>(game.currentImageIndex);
    // A picture without a criterion counts as one to turn down.
    const bool right = index < game.imageSet->criteria.size() && game.imageSet->criteria[index];
    const bool answer = wrong-- > 0 ? !right : right;
    (answer ? rig.up : rig.down)->Press();
  }
}

// `parts` is captured by reference and read at each Build, so the EntrySpec must outlive the
// template. In return, changes made to it later, such as added follow-ups, reach the copies made
// after them.
std::unique_ptr<test::CodeTemplate> EntryTemplate(std::string name, const EntrySpec& parts) {
  return std::make_unique<test::CodeTemplate>(std::move(name), [&parts](engine::SceneNode& root) {
    engine::SceneNode& entry = root.CreateChild("Entry");
    auto& message = entry.AddComponent<InboxMessage>();
    message.dialogueSO = parts.dialogue;
    message.imageSetSO = parts.imageSet;
    message.characterSO = parts.character;
    message.followUpMessages = parts.followUps;
    message.hintString = parts.hint;
    // Its widgets: the button on the entry itself, the name and the picture inside it.
    message.messageButton = entry.AddComponent<engine::Button>();
    message.nameText = entry.CreateChild("Name").AddComponent<engine::Text>();
    message.characterImage = entry.CreateChild("Picture").AddComponent<engine::Image>();
  });
}

InboxRig AddInbox(engine::Scene& scene, const std::vector<const engine::Template*>& story,
                  const engine::Template* tutorial) {
  InboxRig rig;
  InboxManager& inbox = scene.CreateNode("Inbox").AddComponent<InboxManager>();
  rig.inbox = inbox;
  engine::SceneNode& screen = scene.CreateNode("InboxScreen");
  rig.list = screen.CreateChild("List");
  rig.endOfContent = screen.CreateChild("EndOfContent");
  rig.allCompleted = screen.CreateChild("AllCompleted");
  // The inbox gets pointers to the templates, so their owners must keep them alive while it can
  // still list entries.
  inbox.allMessageTemplates = story;
  inbox.tutorialMessageTemplate = tutorial;
  inbox.inboxParent = rig.list;
  inbox.endOfContentObject = rig.endOfContent;
  inbox.completedAllMessagesObject = rig.allCompleted;
  return rig;
}

InboxMessage& EntryNamed(const InboxRig& rig, const std::string& rootName) {
  for (const auto& child : rig.list->Children()) {
    // An entry on its way out stays among the children until it is removed, and could otherwise be
    // returned in place of a live one of the same name.
    if (child->Name() == rootName && !child->IsDestroyRequested())
      return *child->Find("Entry")->GetComponent<InboxMessage>();
  }
  ADD_FAILURE() << "no entry " << rootName;
  // The function returns a reference and has nothing to return here, so it throws once the failure
  // is recorded.
  throw std::runtime_error("no entry " + rootName);
}

}  // namespace game::earlier_test
