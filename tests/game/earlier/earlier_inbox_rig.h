#pragma once

// The earlier inbox as a scene holds it: its list, panels and entry templates, over the chat
// and moderation rigs of earlier_test_support.h.

#include <stdexcept>
#include <string>

#include "tests/game/earlier/earlier_test_support.h"

namespace game::earlier_test {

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
inline std::unique_ptr<CodeTemplate> EntryTemplate(std::string name, const EntrySpec& parts) {
  return std::make_unique<CodeTemplate>(std::move(name), [&parts](engine::SceneNode& root) {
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

struct InboxRig {
  engine::Ref<InboxManager> inbox;
  engine::Ref<engine::SceneNode> list;
  engine::Ref<engine::SceneNode> endOfContent;
  engine::Ref<engine::SceneNode> allCompleted;
};

// After the chat and the game, so the entries find them while the scene is being created.
inline InboxRig AddInbox(engine::Scene& scene, const std::vector<const engine::Template*>& story,
                         const engine::Template* tutorial) {
  InboxRig rig;
  InboxManager& inbox = scene.CreateNode("Inbox").AddComponent<InboxManager>();
  rig.inbox = inbox;
  engine::SceneNode& screen = scene.CreateNode("InboxScreen");
  rig.list = screen.CreateChild("List");
  rig.endOfContent = screen.CreateChild("EndOfContent");
  rig.allCompleted = screen.CreateChild("AllCompleted");
  inbox.allMessageTemplates = story;
  inbox.tutorialMessageTemplate = tutorial;
  inbox.inboxParent = rig.list;
  inbox.endOfContentObject = rig.endOfContent;
  inbox.completedAllMessagesObject = rig.allCompleted;
  return rig;
}

// The entries listed and not on their way out, by root name.
inline std::vector<std::string> Entries(const InboxRig& rig) {
  std::vector<std::string> names;
  for (const auto& child : rig.list->Children())
    if (!child->IsDestroyRequested()) names.push_back(child->Name());
  return names;
}

inline InboxMessage& EntryNamed(const InboxRig& rig, const std::string& rootName) {
  for (const auto& child : rig.list->Children()) {
    if (child->Name() == rootName && !child->IsDestroyRequested())
      return *child->Find("Entry")->GetComponent<InboxMessage>();
  }
  ADD_FAILURE() << "no entry " << rootName;
  throw std::runtime_error("no entry " + rootName);
}

}  // namespace game::earlier_test
