// The visible half of the chat: each line's bubble, the player's answers as their own
// bubbles, and a choice's answer buttons.
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/date_time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/utf8.h"
#include "game/media/audio_message.h"
#include "game/media/gallery_manager.h"
#include "game/media/image_message.h"
#include "game/media/voice_transcript.h"
#include "game/messaging/chat.h"
#include "game/services/audio/audio_manager.h"
#include "game/services/options/text_size_scaler.h"
#include "game/services/status/clock_display.h"

namespace game {

namespace {

// A bubble's widget at a child path is optional: a template without it is skipped silently.
template <class Widget>
Widget* WidgetAt(const engine::SceneNode& bubble, std::string_view path) {
  const engine::SceneNode* node = bubble.Find(path);
  return node ? node->GetComponent<Widget>() : nullptr;
}

void SetLabel(const engine::SceneNode& bubble, std::string_view path, const std::string& text) {
  if (auto* label = WidgetAt<engine::Text>(bubble, path)) label->text = text;
}

void SetPicture(const engine::SceneNode& bubble, std::string_view path,
                const engine::PictureAsset* picture) {
  // A null picture is written too, so it replaces whatever the template came with.
  if (auto* image = WidgetAt<engine::Image>(bubble, path)) image->picture = picture;
}

}  // namespace

engine::SceneNode* Chat::MakeBubble(const engine::Template* bubbleTemplate, const char* what) {
  // Callers must expect null: the failure is logged here with their word for the bubble, and they
  // simply leave it out.
  if (bubbleTemplate == nullptr || !messageParent) {
    engine::Log::Error(std::string("The chat cannot show a ") + what +
                       ": its template or the bubble list is not set.");
    return nullptr;
  }
  engine::SceneNode& bubble = GetEngine().Instantiate(*bubbleTemplate, *messageParent);
  // Labels are fitted before any text goes in, because VoiceTranscript::Show expects them already
  // at the player's text size.
  TextSizeScaler::FitNewLabels(bubble);
  return &bubble;
}

void Chat::FillCharacterInfo(engine::SceneNode& bubble) const {
  const CharacterSO* character = Character();
  // Without a character the name is emptied rather than left as the template has it.
  SetLabel(bubble, "Message/Info/NameText", character ? character->characterName : std::string());
  SetPicture(bubble, "Message/Info/ProfilePicture",
             character ? character->profilePicture : nullptr);
}

void Chat::AddTimeMarker() {
  // Checked here as well as in PlaceTimeMarker, so that a marker which cannot be placed is not
  // recorded either.
  if (timeMarkerTemplate == nullptr || !messageParent) return;
  const std::optional<engine::DateTime> now = ClockDisplay::PhoneNow(GetEngine());
  if (!now) return;  // no clock to read: a marker without a time would say nothing
  const std::string shown = engine::FormatDateTime(*now, kTimeMarkerPattern);
  PlaceTimeMarker(shown);
  RecordStep(HistoryStepKind::TimeMarker, shown);
}

// Shows the text it is given and records nothing; reading the clock and recording belong to
// AddTimeMarker. The marker is not given to runs_, so it neither starts nor breaks a run.
void Chat::PlaceTimeMarker(const std::string& text) {
  if (timeMarkerTemplate == nullptr || !messageParent) return;
  engine::SceneNode& marker = GetEngine().Instantiate(*timeMarkerTemplate, *messageParent);
  TextSizeScaler::FitNewLabels(marker);
  SetLabel(marker, "Label", text);
}

void Chat::PlayMessageSound() const {
  if (AudioManager* audio = AudioManager::Instance(GetEngine())) audio->PlayMessageSound();
}

void Chat::ShowTextBubble(const std::string& text) {
  engine::SceneNode* bubble = MakeBubble(messageTemplate, "text message");
  if (bubble == nullptr) return;
  SetLabel(*bubble, "Message/MessageText", text);
  FillCharacterInfo(*bubble);
  // Placed last: the row is filled in every time, and BubbleRuns then decides whether it stays
  // visible.
  runs_.Place(*bubble, BubbleSender::Character);
}

bool Chat::ShowPictureBubble(const engine::PictureAsset* picture) {
  engine::SceneNode* bubble = MakeBubble(imageMessageTemplate, "picture");
  if (bubble == nullptr) return false;
  auto* image = WidgetAt<engine::Image>(*bubble, "Message/Image");
  if (image != nullptr) {
    image->picture = picture;
    // The node is known to exist, since the Image was found on it. The fitting must follow the
    // assignment above, as it works from the picture just set.
    if (auto* shaped = bubble->Find("Message/Image")->GetComponent<ImageMessage>())
      shaped->FitToPicture();
  }
  // The bubble counts for the run even without a sender row. When a picture opens a run and a text
  // follows, the text bubble is the one that shows the name.
  runs_.Place(*bubble, BubbleSender::Character);
  // Tells whether the bubble had an Image to fill, not whether the picture itself was null.
  return image != nullptr;
}

void Chat::ShowVoiceBubble(const engine::ClipAsset* clip, const Transcript& transcript,
                           std::string_view coverageKey) {
  engine::SceneNode* bubble = MakeBubble(audioMessageTemplate, "voice message");
  if (bubble == nullptr) return;
  if (auto* player = bubble->GetComponent<AudioMessage>()) {
    player->audioClip = clip;
  } else {
    // The bubble stays in the list all the same, with its transcript and sender.
    engine::Log::Error("AudioMessage component not found on the blueprint.");
  }
  if (auto* words = bubble->GetComponent<VoiceTranscript>()) words->Show(transcript, coverageKey);
  FillCharacterInfo(*bubble);
  runs_.Place(*bubble, BubbleSender::Character);
}

void Chat::ShowPlayerBubble(const std::string& text) {
  engine::SceneNode* bubble = MakeBubble(playerMessageTemplate, "reply");
  if (bubble == nullptr) return;
  SetLabel(*bubble, "Message/MessageText", text);
  ProfileManager* profile = profileManager.Get();
  if (profile != nullptr) profile->EnsureRestored();  // its panel may never have been shown
  SetLabel(*bubble, "Message/Info/NameText", profile ? profile->playerName : std::string());
  // The player's picture is read from the profile's own Image as the bubble is made; nothing here
  // updates reply bubbles already in the list. Without a profile or that Image the bubble's
  // picture is set to null.
  const engine::Image* chosen = profile ? profile->profilePicture.Get() : nullptr;
  SetPicture(*bubble, "Message/Info/ProfilePicture", chosen ? chosen->picture : nullptr);
  runs_.Place(*bubble, BubbleSender::Player);
}

engine::Routine Chat::DisplayTextMessage(Message message) {
  ShowTextBubble(message.messageText);
  PlayMessageSound();
  // Holds the runner for a frame. When devMode drops the typing pause, this wait is what keeps
  // successive bubbles in separate frames, and keeps a jump back over such lines from looping
  // within a single frame.
  co_await engine::NextFrame{};
}

engine::Routine Chat::DisplayImageMessage(Message message) {
  // Only a picture that is shown is collected.
  if (ShowPictureBubble(message.messageImage) && message.saveToGallery)
    if (GalleryManager* gallery = GalleryManager::Instance(GetEngine()))
      gallery->AddImageToGallery(message.messageImage);
  // Played even when no bubble could be made; only the gallery depends on the picture having been
  // shown.
  PlayMessageSound();
  co_await engine::NextFrame{};
}

engine::Routine Chat::DisplayAudioMessage(Message message) {
  // A line without a clip still gets its bubble, so the key is read only when there is a clip. The
  // view points into the clip asset's own key, not into a temporary string.
  ShowVoiceBubble(message.messageAudioClip, message.transcript,
                  message.messageAudioClip ? std::string_view(message.messageAudioClip->key)
                                           : std::string_view());
  PlayMessageSound();
  co_await engine::NextFrame{};
}

engine::Routine Chat::DisplayPlayerMessage(std::string messageText) {
  // The player's own answer is always seen, with what follows it: the list goes to its end
  // and keeps to it from there, even when the player had scrolled up to read back.
  if (engine::ScrollRect* list = engine::ScrollRectFor(messageParent.Get())) list->ScrollToBottom();
  ShowPlayerBubble(messageText);
  co_await engine::NextFrame{};  // the player's own words make no sound
}

void Chat::DisplayChoices(const PlayerChoice& choice) {
  // Numbers only go up and are not restarted by a reset, so a button keeps a number that no later
  // choice will share. The first choice gets 1, the next 2; 0 is left to mean that none is open.
  // This must be set before the buttons are made, because each one captures it.
  openChoice_ = ++lastChoice_;
  if (!choice.answerA.empty())
    InstantiateChoiceButton(choice.answerA, choice.nextIndexA, ChoiceAnswer::A);
  if (!choice.answerB.empty())
    InstantiateChoiceButton(choice.answerB, choice.nextIndexB, ChoiceAnswer::B);
  // An answer left empty gets no button, so a choice may offer just one; the hint returns only
  // when there is none at all.
  ShowIdleHint(choice.answerA.empty() && choice.answerB.empty());
  if (choice.answerA.empty() && choice.answerB.empty())
    engine::Log::Warning("The choice at line " + std::to_string(currentMessageIndex) + " of " +
                         ConversationName() + " has no answer; the dialogue cannot go on.");
}

void Chat::InstantiateChoiceButton(const std::string& answer, std::int32_t nextIndex,
                                   ChoiceAnswer slot) {
  if (choiceButtonTemplate == nullptr || !choiceContainer) {
    engine::Log::Error(
        "The chat cannot offer an answer: its button template or container is "
        "not set.");
    return;
  }
  engine::SceneNode& made = GetEngine().Instantiate(*choiceButtonTemplate, *choiceContainer);
  TextSizeScaler::FitNewLabels(made);
  auto* button = made.GetComponent<engine::Button>();
  // Inactive children are searched too, so a label hidden in the template still gets its text.
  if (auto* label = made.GetComponentInChildren<engine::Text>(engine::IncludeInactive::Yes))
    label->text = engine::utf8::ShortenedToUtf16(answer, kAnswerLabelLength);
  // Switched on here whatever the template was saved with, so that the new button accepts a tap.
  if (auto* fade = made.GetComponent<engine::CanvasGroup>()) fade->interactable = true;
  if (button == nullptr) return;
  // The full answer, not the shortened label, becomes the player's bubble.
  button->onClick.AddListener(
      [chat = engine::Ref<Chat>(this), choice = openChoice_, nextIndex, answer, slot] {
        // The chat is looked up again at the tap through its Ref, so a button that outlives the
        // chat does nothing.
        if (Chat* self = chat.Get()) self->OnAnswerClicked(choice, nextIndex, answer, slot);
      });
}

void Chat::OnAnswerClicked(std::uint64_t choice, std::int32_t nextIndex, const std::string& answer,
                           ChoiceAnswer slot) {
  // A button of choice 3 passes while openChoice_ is 3. Its tap sets that to 0 through
  // ClearChoices, so a second tap in the same frame compares 3 with 0 and stops here.
  if (choice != openChoice_) return;  // answered already, or left behind by a reset
  // Still the choice's own line: the answer moves the dialogue on below.
  if (StoryCoverage* coverage = Coverage())
    coverage->AnswerTaken(currentMessageSO->name, currentMessageIndex, slot);
  // Noted before the dialogue moves on, because completing it hands over the noted labels and
  // clears them.
  NoteAnswer(nextIndex);
  PlayerMadeChoice(nextIndex, answer);
}

void Chat::PlayerMadeChoice(std::int32_t nextIndex, const std::string& playerMessage) {
  // Recorded before the runner starts, since the answer may end the conversation: in a dialogue of
  // 12 lines, nextIndex 12 goes straight to CompleteDialogue, which moves the record away.
  RecordStep(HistoryStepKind::Answer, playerMessage);
  // A routine of its own, started ahead of the runner, so the reply's bubble comes before the
  // character's next line.
  StartRoutine(DisplayPlayerMessage(playerMessage));
  ClearChoices();
  // The new runner begins at whatever index it finds, so this must be set before StartRunner.
  currentMessageIndex = nextIndex;
  StartRunner();
}

void Chat::HandleChoice(std::int32_t nextIndex) {
  // The answer buttons stay and keep their choice open: a tap on one still answers, until the
  // dialogue opens a choice of its own or is reset.
  currentMessageIndex = nextIndex;
  StartRunner();
}

void Chat::ClearChoices() {
  // Closed before the buttons go: destruction waits for the end of the frame, and a tap until then
  // must find no open choice. Every child of the container is destroyed, so it must hold nothing
  // but answer buttons; an idle hint placed inside it would be lost with them.
  openChoice_ = 0;
  if (engine::SceneNode* container = choiceContainer.Get())
    for (const auto& child : container->Children()) GetEngine().Destroy(*child);
  ShowIdleHint(true);
}

void Chat::ShowIdleHint(bool shown) {
  if (engine::SceneNode* hint = idleHint.Get()) hint->SetActive(shown);
}

}  // namespace game
