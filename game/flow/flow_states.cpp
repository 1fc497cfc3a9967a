/*
 * Holds what the phone's screens do when entered, while current and when left. The states work on
 * the manager passed to them, showing and hiding its panels and writing its title, and they reach
 * the inbox, chat, moderation game and gallery through those classes' instances. The back button
 * and the title are shared: no exit touches them, so a screen whose entry does not set them keeps
 * what the screen before it left.
 */
#include "game/flow/flow_states.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/flow/flow_state_manager.h"
#include "game/media/gallery_manager.h"
#include "game/messaging/chat.h"
#include "game/messaging/content.h"
#include "game/messaging/finished_conversations.h"
#include "game/messaging/inbox.h"
#include "game/services/status/new_messages_tracker.h"

// Every state's steps in the order the screens need them: the apps screen rings a queued call
// only after the inbox is filled and the badge refreshed, so the call rings over a home screen
// that already shows what is new. A single instance that a step needs and that is missing is
// named in a warning and that step is skipped; the others still run.

namespace game {

namespace {

// Switches off the label's whole node rather than emptying its text; a label that is missing or
// has died is skipped.
void HideObjectOf(const engine::Ref<engine::Text>& label) {
  if (engine::Text* text = label.Get()) text->Node().SetActive(false);
}

}  // namespace

// The lock screen.
void FlowTitleState::EnterState(FlowStateManager& state) {
  engine::Log::Info("Entered the Flow - Title State.");
  FlowStateManager::Show(state.titleScreen);
  state.SetTitle("");
}

void FlowTitleState::ExitState(FlowStateManager& state) {
  FlowStateManager::Hide(state.titleScreen);
}

// The home screen.
void FlowAppsState::EnterState(FlowStateManager& state) {
  engine::Log::Info("Entered the Flow - Apps State.");
  state.SetTitle("");
  // Looked up once and used for both filling the inbox and ringing the call. When it is null those
  // two steps are skipped and the panels still change.
  Inbox* inbox = Inbox::Need(state.GetEngine(), "FlowAppsState's inbox steps");
  if (inbox != nullptr) inbox->PopulateInbox();
  FlowStateManager::Show(state.appsScreen);
  FlowStateManager::Show(state.backButton);
  // These three are also hidden by their own screens' exits; repeating it keeps the home screen
  // from depending on those exits. The gallery, profile and settings panels rely on their exits
  // alone.
  FlowStateManager::Hide(state.titleScreen);
  FlowStateManager::Hide(state.messageScreen);
  FlowStateManager::Hide(state.inboxScreen);
  if (NewMessagesTracker* tracker = state.newMessagesTracker.Get()) tracker->CheckInboxMessages();
  if (inbox != nullptr && inbox->phoneCallQueued) {
    inbox->TriggerPhoneCall();
    engine::Log::Info("Transitioning to Apps State and playing phone call.");
  }
}

void FlowAppsState::UpdateState(FlowStateManager& state) {
  // Puts the empty title back if something wrote to the label since the last frame; SetTitle
  // compares first, so an unchanged title costs no new layout.
  state.SetTitle("");
}

void FlowAppsState::ExitState(FlowStateManager& state) {
  FlowStateManager::Hide(state.appsScreen);
}

// The messages inbox.
void FlowInboxState::EnterState(FlowStateManager& state) {
  engine::Log::Info("Entered the Flow - Inbox State.");
  FlowStateManager::Show(state.inboxScreen);
  FlowStateManager::Show(state.backButton);
  if (Inbox* inbox = Inbox::Need(state.GetEngine(), "FlowInboxState's inbox step"))
    inbox->UpdateMessageAvailability();
  // Comes after the inbox's own update and is passed over when there is no instance.
  if (FinishedConversations* finished = FinishedConversations::Instance(state.GetEngine()))
    finished->OnInboxShown();
  state.SetTitle("Messages");
}

void FlowInboxState::ExitState(FlowStateManager& state) {
  FlowStateManager::Hide(state.inboxScreen);
}

// The chat.
void FlowDialogueState::EnterState(FlowStateManager& state) {
  engine::Log::Info("Entered the Flow - Dialogue State.");
  FlowStateManager::Show(state.messageScreen);
  // Leaves the chat without a back button until another screen's entry shows it again. The title
  // is not set here, so the previous one stays.
  FlowStateManager::Hide(state.backButton);
  FlowStateManager::Hide(state.appsScreen);
  FlowStateManager::Show(state.profilePicture);
}

void FlowDialogueState::ExitState(FlowStateManager& state) {
  FlowStateManager::Hide(state.messageScreen);
  // The continue control belongs to Chat, not to the manager's panels. Without a Chat only this
  // step is skipped, and the hiding below still runs.
  if (Chat* chat = Chat::Need(state.GetEngine(), "FlowDialogueState's chat step"))
    FlowStateManager::Hide(chat->continueObject);
  FlowStateManager::Hide(state.messageButtonContainer);
  FlowStateManager::Hide(state.profilePicture);
}

// The moderation game.
void FlowJudgeState::EnterState(FlowStateManager& state) {
  engine::Log::Info("Entered the Flow - Judge State.");
  state.SetTitle("Moderation");
  Content* content = Content::Need(state.GetEngine(), "FlowJudgeState's moderation steps");
  if (content != nullptr) HideObjectOf(content->resultText);
  // This entry shows no panel of its own; among the manager's panels it only hides the back
  // button, the chat and the home screen.
  FlowStateManager::Hide(state.backButton);
  FlowStateManager::Hide(state.messageScreen);
  FlowStateManager::Hide(state.appsScreen);
  // Runs on each entry to this screen, after the old result label is hidden.
  if (content != nullptr) content->ResetGame();
  if (GalleryManager* gallery =
          GalleryManager::Need(state.GetEngine(), "FlowJudgeState's gallery step"))
    FlowStateManager::Hide(gallery->imageCollectedObject);
}

void FlowJudgeState::ExitState(FlowStateManager& state) {
  // The continue control is Content's own, so leaving the screen has to hide it through that
  // instance.
  if (Content* content = Content::Need(state.GetEngine(), "FlowJudgeState's moderation steps"))
    FlowStateManager::Hide(content->continueObject);
}

// The gallery.
void FlowGalleryState::EnterState(FlowStateManager& state) {
  engine::Log::Info("Entered the Flow - Gallery State.");
  FlowStateManager::Show(state.galleryScreen);
  FlowStateManager::Show(state.backButton);
  state.SetTitle("Gallery");
}

void FlowGalleryState::ExitState(FlowStateManager& state) {
  FlowStateManager::Hide(state.galleryScreen);
}

// The profile; it logs no entry line.
void FlowProfileState::EnterState(FlowStateManager& state) {
  FlowStateManager::Show(state.backButton);
  FlowStateManager::Show(state.profileScreen);
  // The profile asks for the same inbox update as the inbox screen does, once its own panel is
  // showing.
  if (Inbox* inbox = Inbox::Need(state.GetEngine(), "FlowProfileState's inbox step"))
    inbox->UpdateMessageAvailability();
  state.SetTitle("Profile");
}

void FlowProfileState::ExitState(FlowStateManager& state) {
  FlowStateManager::Hide(state.profileScreen);
}

// The settings.
void FlowSettingsState::EnterState(FlowStateManager& state) {
  engine::Log::Info("Entered the Flow - Settings State.");
  state.SetTitle("Settings");
  // The back button is left as it was: coming from the home screen it is still shown, coming from
  // the chat it is still hidden.
  FlowStateManager::Show(state.settingsScreen);
}

void FlowSettingsState::ExitState(FlowStateManager& state) {
  FlowStateManager::Hide(state.settingsScreen);
}

}  // namespace game
