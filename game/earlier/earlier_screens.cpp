/*
 * Switches visibility first and runs the chosen screen's event second, so listeners find their
 * screen already active. Starting up shows the inbox without invoking onShowInbox.
 */
#include "game/earlier/earlier_screens.h"

namespace game {

void EarlierScreens::OnStart() {
  ShowOnly(EarlierScreen::Inbox);
}

void EarlierScreens::Show(EarlierScreen screen) {
  ShowOnly(screen);
  switch (screen) {
    case EarlierScreen::Inbox:
      onShowInbox.Invoke();
      break;
    case EarlierScreen::Chat:
      onShowChat.Invoke();
      break;
    case EarlierScreen::Moderation:
      onShowModeration.Invoke();
      break;
    case EarlierScreen::Settings:
      onShowSettings.Invoke();
      break;
  }
}

void EarlierScreens::ShowOnly(EarlierScreen screen) {
  const auto set = [screen](const engine::Ref<engine::SceneNode>& node, EarlierScreen own) {
    // An unset screen is skipped, so showing Settings without a settingsScreen just hides the
    // other three.
    if (node) node->SetActive(own == screen);
  };
  set(inboxScreen, EarlierScreen::Inbox);
  set(chatScreen, EarlierScreen::Chat);
  set(moderationScreen, EarlierScreen::Moderation);
  set(settingsScreen, EarlierScreen::Settings);
}

}  // namespace game
