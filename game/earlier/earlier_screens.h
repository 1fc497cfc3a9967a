#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/control_event.h"
#include "engine/core/ref.h"
#include "engine/core/scene_node.h"

namespace game {

enum class EarlierScreen : std::uint8_t { Inbox, Chat, Moderation, Settings };

// The screens of the earlier generation's phone, one shown at a time, starting with the inbox.
// Entering a screen then runs its scene-bound calls: the moderation screen starts a new game
// there, the chat screen hides the last conversation's continue control. Screens whose managers
// must be created while the scene loads are placed active and hidden before the first frame.
class EarlierScreens final : public engine::Component {
 public:
  engine::Ref<engine::SceneNode> inboxScreen;
  engine::Ref<engine::SceneNode> chatScreen;
  engine::Ref<engine::SceneNode> moderationScreen;
  engine::Ref<engine::SceneNode> settingsScreen;  // optional

  engine::ClickEvent onShowInbox;
  engine::ClickEvent onShowChat;
  engine::ClickEvent onShowModeration;
  engine::ClickEvent onShowSettings;

  void Show(EarlierScreen screen);
  void ShowInbox() { Show(EarlierScreen::Inbox); }
  void ShowChat() { Show(EarlierScreen::Chat); }
  void ShowModeration() { Show(EarlierScreen::Moderation); }
  void ShowSettings() { Show(EarlierScreen::Settings); }

 protected:
  void OnStart() override;

 private:
  void ShowOnly(EarlierScreen screen);
};

}  // namespace game
