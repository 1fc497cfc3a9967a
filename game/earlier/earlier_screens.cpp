/*
 * Switches the phone's screens through one table that ties a screen value to its panel and its
 * click event, so that hiding, showing and running the event's calls loop over the same rows.
 */
#include "game/earlier/earlier_screens.h"

namespace game {

namespace {

// Each screen's panel and the calls that entering it runs.
struct ScreenParts {
  EarlierScreen screen;
  engine::Ref<engine::SceneNode> EarlierScreens::*panel;
  engine::ClickEvent EarlierScreens::*shown;
};
constexpr ScreenParts kScreens[] = {
    {EarlierScreen::Inbox, &EarlierScreens::inboxScreen, &EarlierScreens::onShowInbox},
    {EarlierScreen::Chat, &EarlierScreens::chatScreen, &EarlierScreens::onShowChat},
    {EarlierScreen::Moderation, &EarlierScreens::moderationScreen,
     &EarlierScreens::onShowModeration},
    {EarlierScreen::Settings, &EarlierScreens::settingsScreen, &EarlierScreens::onShowSettings},
};

}  // namespace

void EarlierScreens::OnStart() {
  // Only the panel is set here; onShowInbox is not invoked at start.
  ShowOnly(EarlierScreen::Inbox);
}

void EarlierScreens::Show(EarlierScreen screen) {
  // Panels change before the event is invoked, so its calls find the new screen already active.
  ShowOnly(screen);
  for (const ScreenParts& parts : kScreens)
    if (parts.screen == screen) (this->*parts.shown).Invoke();
}

void EarlierScreens::ShowOnly(EarlierScreen screen) {
  for (const ScreenParts& parts : kScreens)
    if (const engine::Ref<engine::SceneNode>& panel = this->*parts.panel; panel)
      panel->SetActive(parts.screen == screen);
}

}  // namespace game
