/*
 * Plays a dialogue as a chain of coroutines. ProcessDialogue is the loop: it reads the line at
 * currentMessageIndex, waits for the typing and bubble routines, then moves the index on. A choice
 * ends that loop, and PlayerMadeChoice starts a new one at the picked answer's target, so the
 * index member is what carries the position from one runner to the next. Missing templates or
 * scene references leave out their part of the display, and the dialogue still moves on.
 */
#include "game/earlier/chat_manager.h"

#include <algorithm>
#include <utility>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_rebuilder.h"
#include "game/earlier/first_text_label.h"
#include "game/media/gallery_manager.h"
#include "game/services/audio/audio_manager.h"
#include "game/services/options/game_manager.h"
#include "game/services/options/text_size_scaler.h"

namespace game {

namespace {

constexpr float kMaxPauseBetweenLines = 0.75f;

// The chat speed as the typing pause reads it: 0 to 1, higher speeds type no faster.
float TypingSpeed(const engine::Engine& engine) {
  const GameManager* options = GameManager::Instance(engine);
  const float speed = options != nullptr ? options->chatSpeed : 0.0f;
  // Without a GameManager the speed is 0, the slowest typing. A negative speed ends there too,
  // which keeps the range computed in SimulateTyping in order.
  return speed > 0.0f ? std::min(speed, 1.0f) : 0.0f;
}

void PlayMessageSound(const engine::Engine& engine) {
  if (AudioManager* audio = AudioManager::Instance(engine)) audio->PlayMessageSound();
}

}  // namespace

void ChatManager::OnUpdate() {
  if (messageParentRect) engine::LayoutRebuilder::ForceRebuild(*messageParentRect);
}

void ChatManager::ResetDialogue() {
  // Comes first: a runner asleep in one of its pauses would otherwise wake later and walk through
  // the new dialogue beside the runner started below.
  StopAllRoutines();
  if (messageParent && HasEngine()) {
    // Destruction waits for the end of the frame, so the list does not change under us.
    for (const auto& child : messageParent->Children())
      if (child.get() != typingTemplate.Get()) GetEngine().Destroy(*child);
  }
  ClearChoices();
  currentMessageIndex = 0;
  StartRoutine(ProcessDialogue());
}

void ChatManager::SetDialogue(std::shared_ptr<const DialogueSO> newDialogue) {
  currentDialogue = std::move(newDialogue);
  ResetDialogue();
}

void ChatManager::SetProfileInformation(const engine::PictureAsset* picture,
                                        const std::string& profileName) {
  if (nameText) nameText->text = profileName;
  if (profilePicture) profilePicture->picture = picture;
}

// Does not stop a runner that is under way, and two runners would move the same index. Call it
// when the last one has ended, as it has at a choice.
void ChatManager::HandleChoice(std::int32_t nextIndex) {
  currentMessageIndex = nextIndex;
  StartRoutine(ProcessDialogue());
}

bool ChatManager::IndexInsideDialogue() const {
  // A negative target is content the checker refuses; it ends the dialogue like one past the
  // end rather than reading before the first line.
  return currentDialogue && currentMessageIndex >= 0 &&
         static_cast<std::size_t>(currentMessageIndex) < currentDialogue->messages.size();
}

engine::Routine ChatManager::ProcessDialogue() {
  for (;;) {
    // A null dialogue, an empty one, a jump out of range and the ordinary end all finish here,
    // through Complete.
    if (!IndexInsideDialogue()) {
      Complete();
      co_return;
    }
    // An object marked for destruction can still be resumed until the frame ends; the runner
    // leaves here instead of starting another line.
    if (IsDestroyRequested() || Node().IsDestroyRequested()) co_return;
    // Held for the length of the step: the caller may hand over another dialogue meanwhile.
    const std::shared_ptr<const DialogueSO> dialogue = currentDialogue;
    const Message& line = dialogue->messages[static_cast<std::size_t>(currentMessageIndex)];

    if (line.messageType == MessageType::Text || line.messageType == MessageType::Image)
      co_await SimulateTyping();
    switch (line.messageType) {
      case MessageType::Choice:
        DisplayChoices(line.choice);
        co_return;  // the answer starts the next runner
      case MessageType::Image:
        co_await DisplayImageMessage(line.messageImage, line.saveToGallery);
        break;
      case MessageType::Text:
        co_await DisplayTextMessage(line.messageText);
        break;
      case MessageType::Audio:
      default:
        break;  // voice lines have no bubble in this generation
    }

    currentMessageIndex = line.jumpToIndex ? line.nextIndex : currentMessageIndex + 1;
    // The last line gets no pause after it, so completion follows at once.
    if (IndexInsideDialogue()) {
      const float pause = GetEngine().Rng().Range(0.0f, kMaxPauseBetweenLines);
      co_await engine::WaitForSeconds(static_cast<double>(pause));
    }
  }
}

void ChatManager::Complete() {
  OnDialogueComplete.Raise();
  if (continueObject) continueObject->SetActive(true);
}

engine::Routine ChatManager::SimulateTyping() {
  if (typingTemplate) {
    // Below the newest bubble, where a reader looks for it.
    typingTemplate->SetAsLastSibling();
    typingTemplate->SetActive(true);
  }
  const float t = TypingSpeed(GetEngine());
  // At t = 0 this draws from 5 to 7 s, at 0.5 from 3 to 4.5 s, and at 1 from 1 to 2 s.
  const float pause = GetEngine().Rng().Range(5.0f - 4.0f * t, 7.0f - 5.0f * t);
  co_await engine::WaitForSeconds(static_cast<double>(pause));
  // Tested again because the indicator may have gone during the wait.
  if (typingTemplate) typingTemplate->SetActive(false);
}

engine::SceneNode* ChatManager::MakeBubble(const engine::Template* bubbleTemplate) {
  // On null the callers skip filling the bubble but still wait their frame, so a missing template
  // does not stall the dialogue.
  if (bubbleTemplate == nullptr || !messageParent || !HasEngine()) return nullptr;
  engine::SceneNode& bubble = GetEngine().Instantiate(*bubbleTemplate, *messageParent);
  TextSizeScaler::FitNewLabels(bubble);
  return &bubble;
}

// The text is taken by value because a coroutine outlives the call that starts it; a reference
// could dangle after the first wait.
engine::Routine ChatManager::DisplayTextMessage(std::string messageText) {
  if (engine::SceneNode* bubble = MakeBubble(messageTemplate)) {
    if (engine::Text* label = FirstTextLabel(*bubble)) label->text = std::move(messageText);
  }
  PlayMessageSound(GetEngine());
  co_await engine::NextFrame{};
}

engine::Routine ChatManager::DisplayImageMessage(const engine::PictureAsset* picture,
                                                 bool saveToGallery) {
  if (engine::SceneNode* bubble = MakeBubble(imageMessageTemplate)) {
    engine::SceneNode* imageNode = bubble->Find("Message/Image");
    if (auto* image = imageNode != nullptr ? imageNode->GetComponent<engine::Image>() : nullptr) {
      image->picture = picture;
      // Saving depends on the image being found: a template without an Image at that path adds
      // nothing to the gallery.
      if (saveToGallery) {
        if (GalleryManager* gallery = GalleryManager::Instance(GetEngine()))
          gallery->AddImageToGallery(picture);
      }
    }
  }
  PlayMessageSound(GetEngine());
  co_await engine::NextFrame{};
}

engine::Routine ChatManager::DisplayPlayerMessage(std::string messageText) {
  if (engine::SceneNode* bubble = MakeBubble(playerMessageTemplate)) {
    if (engine::Text* label = FirstTextLabel(*bubble)) label->text = std::move(messageText);
  }
  co_await engine::NextFrame{};
}

void ChatManager::DisplayChoices(const PlayerChoice& choice) {
  choicesOpen_ = true;
  // Both buttons, also for an empty answer: this generation never leaves one out.
  InstantiateChoiceButton(choice.answerA, choice.nextIndexA);
  InstantiateChoiceButton(choice.answerB, choice.nextIndexB);
}

void ChatManager::InstantiateChoiceButton(const std::string& answer, std::int32_t nextIndex) {
  if (choiceButtonTemplate == nullptr || !choiceContainer || !HasEngine()) return;
  engine::SceneNode& created = GetEngine().Instantiate(*choiceButtonTemplate, *choiceContainer);
  TextSizeScaler::FitNewLabels(created);
  auto* button = created.GetComponent<engine::Button>();
  if (button == nullptr) return;
  if (engine::Text* label = FirstTextLabel(button->Node())) label->text = answer;
  // The button is a separate object, so the listener holds a Ref instead of a bare `this` and a
  // click finds null once the chat is gone. The answer is copied for the same reason: it belongs
  // to the dialogue, which may be replaced.
  const engine::Ref<ChatManager> self(this);
  button->onClick.AddListener([self, nextIndex, answer] {
    if (ChatManager* chat = self.Get()) chat->PlayerMadeChoice(nextIndex, answer);
  });
}

void ChatManager::PlayerMadeChoice(std::int32_t nextIndex, const std::string& playerMessage) {
  if (!choicesOpen_) return;
  StartRoutine(DisplayPlayerMessage(playerMessage));
  // Closes the answers before the new runner starts, so a second click stops at the guard above.
  // It also destroys the button whose listener is running now; that takes effect at the end of the
  // frame, so `playerMessage` stays valid until then.
  ClearChoices();
  currentMessageIndex = nextIndex;
  StartRoutine(ProcessDialogue());
}

void ChatManager::ClearChoices() {
  // Cleared ahead of the early return, so answers close even when there is no container to empty.
  choicesOpen_ = false;
  if (!choiceContainer || !HasEngine()) return;
  for (const auto& child : choiceContainer->Children()) GetEngine().Destroy(*child);
}

}  // namespace game
