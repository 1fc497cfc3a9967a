/*
 * Gives the registry the text names for the component types of the earlier generation, with the
 * fields and methods that can be reached by name. RegisterEarlierComponents does this in one pass
 * over the registry it is handed: first the screen names, then one chain of calls for each type.
 * It creates no component and keeps no state of its own. What a chain leaves out gets no name here
 * and is reached from C++ code.
 */
#include "game/earlier/earlier_components.h"

#include "engine/data/component_registry.h"
#include "game/earlier/chat_manager.h"
#include "game/earlier/choice_controller.h"
#include "game/earlier/content_manager.h"
#include "game/earlier/earlier_scene_entrance.h"
#include "game/earlier/earlier_screen_link.h"
#include "game/earlier/earlier_screens.h"
#include "game/earlier/inbox_manager.h"
#include "game/earlier/inbox_message.h"

namespace game {

void RegisterEarlierComponents(engine::ComponentRegistry& registry) {
  // Each name is paired with its enumerator by hand, so reordering the enumeration does not change
  // what a name means.
  registry.Enum<EarlierScreen>({{"Inbox", EarlierScreen::Inbox},
                                {"Chat", EarlierScreen::Chat},
                                {"Moderation", EarlierScreen::Moderation},
                                {"Settings", EarlierScreen::Settings}});

  // Members are given as pointers, so renaming one in its class breaks the build here until the
  // pointer follows. The string beside it is independent: changing it changes the name that data
  // has to use.
  registry.Register<InboxManager>("InboxManager")
      .Field("allMessageTemplates", &InboxManager::allMessageTemplates)
      .Field("tutorialMessageTemplate", &InboxManager::tutorialMessageTemplate)
      .Field("inboxParent", &InboxManager::inboxParent)
      .Field("devMode", &InboxManager::devMode)
      .Field("completedAllMessagesObject", &InboxManager::completedAllMessagesObject)
      .Field("endOfContentObject", &InboxManager::endOfContentObject)
      .Method("ResetInbox", &InboxManager::ResetInbox)
      .Method("UpdateMessageAvailability", &InboxManager::UpdateMessageAvailability);

  // The same string can stand in several chains, as nameText does here and for ChatManager. Each
  // belongs to the type its chain began with, and the two lead to different members.
  registry.Register<InboxMessage>("InboxMessage")
      .Field("hintString", &InboxMessage::hintString)
      .Field("followUpMessages", &InboxMessage::followUpMessages)
      .Field("messageButton", &InboxMessage::messageButton)
      .Field("imageSetSO", &InboxMessage::imageSetSO)
      .Field("dialogueSO", &InboxMessage::dialogueSO)
      .Field("characterSO", &InboxMessage::characterSO)
      .Field("nameText", &InboxMessage::nameText)
      .Field("characterImage", &InboxMessage::characterImage)
      .Method("UpdateContentManager", &InboxMessage::UpdateContentManager)
      .Method("UpdateChatManager", &InboxMessage::UpdateChatManager);

  // Setting currentDialogue by name starts nothing; ResetDialogue has to follow it.
  // currentMessageIndex is left out, and a value set beforehand would be lost anyway, since
  // ResetDialogue puts it back to 0.
  registry.Register<ChatManager>("ChatManager")
      .Field("nameText", &ChatManager::nameText)
      .Field("profilePicture", &ChatManager::profilePicture)
      .Field("continueObject", &ChatManager::continueObject)
      .Field("typingTemplate", &ChatManager::typingTemplate)
      .Field("messageTemplate", &ChatManager::messageTemplate)
      .Field("playerMessageTemplate", &ChatManager::playerMessageTemplate)
      .Field("choiceTemplate", &ChatManager::choiceTemplate)
      .Field("imageMessageTemplate", &ChatManager::imageMessageTemplate)
      .Field("messageParent", &ChatManager::messageParent)
      .Field("messageParentRect", &ChatManager::messageParentRect)
      .Field("currentDialogue", &ChatManager::currentDialogue)
      .Field("choiceButtonTemplate", &ChatManager::choiceButtonTemplate)
      .Field("choiceContainer", &ChatManager::choiceContainer)
      .Method("ResetDialogue", &ChatManager::ResetDialogue)
      .Method("HandleChoice", &ChatManager::HandleChoice);

  // Only the buttons are named. Setup takes a choice and a callback, so it is left to C++ callers.
  registry.Register<ChoiceController>("ChoiceController")
      .Field("answerButtonA", &ChoiceController::answerButtonA)
      .Field("answerButtonB", &ChoiceController::answerButtonB);

  // Setting imageSet by name does not make a game playable: maxImages stays 0 until SetImageSet
  // runs, and Judge returns at once while it is 0. SetImageSet is not named here, so that step is
  // taken from code. The counters and the queue are left out as well, being rewritten whenever a
  // game is reset.
  registry.Register<ContentManager>("ContentManager")
      .Field("hintText", &ContentManager::hintText)
      .Field("imageSet", &ContentManager::imageSet)
      .Field("displayImage", &ContentManager::displayImage)
      .Field("indexText", &ContentManager::indexText)
      .Field("continueObject", &ContentManager::continueObject)
      .Field("resultText", &ContentManager::resultText)
      .Field("replayButton", &ContentManager::replayButton)
      .Field("thumbsUpButton", &ContentManager::thumbsUpButton)
      .Field("thumbsDownButton", &ContentManager::thumbsDownButton)
      .Method("SetHint", &ContentManager::SetHint)
      .Method("OnThumbsUpPressed", &ContentManager::OnThumbsUpPressed)
      .Method("OnThumbsDownPressed", &ContentManager::OnThumbsDownPressed)
      .Method("OnReplayPressed", &ContentManager::OnReplayPressed)
      .Method("ResetGame", &ContentManager::ResetGame);

  // Raises is given no method name, so its place in the chain is what ties it to a method: keep
  // each one directly after its own. Its string repeats that of an event field registered above,
  // and the two have to change together.
  registry.Register<EarlierScreens>("EarlierScreens")
      .Field("inboxScreen", &EarlierScreens::inboxScreen)
      .Field("chatScreen", &EarlierScreens::chatScreen)
      .Field("moderationScreen", &EarlierScreens::moderationScreen)
      .Field("settingsScreen", &EarlierScreens::settingsScreen)
      .Field("onShowInbox", &EarlierScreens::onShowInbox)
      .Field("onShowChat", &EarlierScreens::onShowChat)
      .Field("onShowModeration", &EarlierScreens::onShowModeration)
      .Field("onShowSettings", &EarlierScreens::onShowSettings)
      .Method("ShowInbox", &EarlierScreens::ShowInbox)
      .Raises("onShowInbox")
      .Method("ShowChat", &EarlierScreens::ShowChat)
      .Raises("onShowChat")
      .Method("ShowModeration", &EarlierScreens::ShowModeration)
      .Raises("onShowModeration")
      .Method("ShowSettings", &EarlierScreens::ShowSettings)
      .Raises("onShowSettings");

  registry.Register<EarlierScreenLink>("EarlierScreenLink")
      .Field("screen", &EarlierScreenLink::screen)
      .Method("Open", &EarlierScreenLink::Open);

  // This is a list kept by hand: including a component's header registers nothing, so a new type
  // needs its own chain.
  registry.Register<EarlierSceneEntrance>("EarlierSceneEntrance")
      .Field("sceneName", &EarlierSceneEntrance::sceneName)
      .Method("Enter", &EarlierSceneEntrance::Enter);
}

}  // namespace game
