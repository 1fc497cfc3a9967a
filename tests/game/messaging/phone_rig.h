/*
 * Builds a complete phone scene in code and gives tests handles to its parts, along with readers
 * that turn the chat and inbox lists into plain values to compare. Templates supplies the node
 * shapes that the chat and inbox copy, including deliberately incomplete ones. AddPhone creates
 * the managers first, then the chat, inbox and call screens, and connects each component to the
 * widgets it drives. The same widgets are stored in the returned Phone, so a test sees what the
 * components write. The components keep the addresses of the templates, which must therefore
 * outlive the scene.
 */
#pragma once

// The phone scene of the messaging tests, made in code on the media tests' game run: the inbox
// and its list, the chat screen and its bubble templates, the incoming-call screen, and the
// managers they call (audio, options, gallery, profile).

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/media/audio_message.h"
#include "game/media/gallery_manager.h"
#include "game/messaging/chat.h"
#include "game/messaging/inbox.h"
#include "game/messaging/message_handler.h"
#include "game/messaging/phone_call.h"
#include "game/services/options/game_manager.h"
#include "game/services/profile/profile_manager.h"
#include "tests/support/code_template.h"
#include "tests/support/game_run.h"
#include "tests/support/quiet_log.h"
#include "tests/support/scene_parts.h"

namespace game::messaging_test {

using test::CodeTemplate;
using test::GameRun;

// The bubble, answer and entry templates, shaped like the game's: the child paths the chat and
// the inbox fill.
struct Templates {
  // Shared by the text, player and audio bubbles. Transcript() reads the sender from
  // Message/Info/NameText, so these names must stay in step with it.
  static void AddInfo(engine::SceneNode& message) {
    engine::SceneNode& info = message.CreateChild("Info");
    info.CreateChild("NameText").AddComponent<engine::Text>();
    info.CreateChild("ProfilePicture").AddComponent<engine::Image>();
  }

  // Each template pairs a name with a function that fills an empty root node. The text and player
  // bubbles have the same shape and differ only in the template's name.
  CodeTemplate text{"TextMessage", [](engine::SceneNode& root) {
                      engine::SceneNode& message = root.CreateChild("Message");
                      message.CreateChild("MessageText").AddComponent<engine::Text>();
                      AddInfo(message);
                    }};
  CodeTemplate player{"PlayerMessage", [](engine::SceneNode& root) {
                        engine::SceneNode& message = root.CreateChild("Message");
                        message.CreateChild("MessageText").AddComponent<engine::Text>();
                        AddInfo(message);
                      }};
  CodeTemplate image{
      "ImageMessage", [](engine::SceneNode& root) {
        root.CreateChild("Message").CreateChild("Image").AddComponent<engine::Image>();
      }};
  // Bears the same name as the full picture bubble and has the Image node, but no Image component
  // on it. Transcript() shows such a bubble as "[picture none]".
  CodeTemplate imageWithoutWidget{"ImageMessage", [](engine::SceneNode& root) {
                                    root.CreateChild("Message").CreateChild("Image");
                                  }};
  // The player component sits on the root, not on Message, and that is where Transcript() looks
  // for it.
  CodeTemplate audio{"AudioMessage", [](engine::SceneNode& root) {
                       root.AddComponent<AudioMessage>();
                       AddInfo(root.CreateChild("Message"));
                     }};
  // With neither a player nor a MessageText, this bubble falls through to "[?]" in Transcript().
  CodeTemplate audioWithoutPlayer{
      "AudioMessage", [](engine::SceneNode& root) { AddInfo(root.CreateChild("Message")); }};
  // The group starts not interactable and the label reads "Answer", so a button that nobody has
  // filled in or enabled can be recognised.
  CodeTemplate answer{"ChoiceButton", [](engine::SceneNode& root) {
                        root.AddComponent<engine::Button>();
                        root.AddComponent<engine::CanvasGroup>().interactable = false;
                        root.CreateChild("Label").AddComponent<engine::Text>().text = "Answer";
                      }};
  // The handler is connected to its own button, name and picture here; the two variants below
  // leave out the handler altogether, or add one with none of these references set.
  CodeTemplate entry{
      "InboxEntry", [](engine::SceneNode& root) {
        auto& handler = root.AddComponent<MessageHandler>();
        handler.chatButton = root.AddComponent<engine::Button>();
        handler.characterNameText = root.CreateChild("Name").AddComponent<engine::Text>();
        handler.characterImage = root.CreateChild("Picture").AddComponent<engine::Image>();
      }};
  CodeTemplate entryWithoutHandler{"InboxEntry", [](engine::SceneNode& root) {
                                     root.CreateChild("Name").AddComponent<engine::Text>();
                                   }};
  CodeTemplate entryWithoutButton{
      "InboxEntry", [](engine::SceneNode& root) { root.AddComponent<MessageHandler>(); }};
};

// What a test reaches in the phone scene.
struct Phone : test::ChatScreen {
  test::AudioObject audio;
  engine::Ref<GameManager> options;
  engine::Ref<GalleryManager> gallery;
  engine::Ref<ProfileManager> profile;
  // The chat screen (the rest: test::ChatScreen).
  engine::Ref<Chat> chat;
  engine::Ref<engine::Button> skip;
  // The inbox screen.
  engine::Ref<Inbox> inbox;
  engine::Ref<engine::SceneNode> entries;
  engine::Ref<engine::SceneNode> endOfContent;
  engine::Ref<engine::SceneNode> allCompleted;
  // The call screen.
  engine::Ref<PhoneCall> call;
  engine::Ref<engine::SceneNode> callScreen;
  // Ringtone, recording and end sound have a source each, so a test can ask which of them is
  // playing.
  engine::Ref<engine::AudioSource> ring, recording, endSound;
  engine::Ref<engine::Button> answer, hangUp;
  engine::Ref<engine::Image> waveform;
  engine::Ref<engine::Text> callerName;
  engine::Ref<engine::Image> callerPicture;

  // The bubbles in the list, the typing indicator left out.
  std::vector<engine::SceneNode*> Bubbles() const {
    std::vector<engine::SceneNode*> bubbles;
    // A node whose destruction has been requested can still be among the children, so it is
    // filtered out here, as it is for the answers and the entries below. The typing indicator
    // lives in the same list and is recognised by its address.
    for (const auto& child : list->Children())
      if (child.get() != typing.Get() && !child->IsDestroyRequested())
        bubbles.push_back(child.get());
    return bubbles;
  }
  // "Mia: Hello" for a character's text bubble, "You: Hi" for the player's, "[picture X]",
  // "[voice X]": what the list shows, in order.
  std::vector<std::string> Transcript() const {
    std::vector<std::string> lines;
    for (const engine::SceneNode* bubble : Bubbles()) {
      const engine::SceneNode* text = bubble->Find("Message/MessageText");
      const engine::SceneNode* name = bubble->Find("Message/Info/NameText");
      // The order of these checks decides the line: a picture node wins, then an audio player on
      // the root, and only then a name with a text. A voice bubble has a name as well, but no text
      // node.
      if (const engine::SceneNode* picture = bubble->Find("Message/Image")) {
        const auto* image = picture->GetComponent<engine::Image>();
        lines.push_back("[picture " +
                        (image && image->picture ? image->picture->name : std::string("none")) +
                        "]");
      } else if (const auto* player = bubble->GetComponent<AudioMessage>()) {
        lines.push_back("[voice " +
                        (player->audioClip ? player->audioClip->name : std::string("none")) + "]");
      } else if (text != nullptr && name != nullptr) {
        lines.push_back(name->GetComponent<engine::Text>()->text + ": " +
                        text->GetComponent<engine::Text>()->text);
      } else {
        // An unknown bubble still gets a line, so the transcript has as many lines as there are
        // bubbles.
        lines.push_back("[?]");
      }
    }
    return lines;
  }
  std::vector<engine::Button*> AnswerButtons() const {
    std::vector<engine::Button*> buttons;
    // A child without a Button is kept as a null pointer rather than skipped, so the count still
    // matches the answers on show.
    for (const auto& child : choices->Children())
      if (!child->IsDestroyRequested()) buttons.push_back(child->GetComponent<engine::Button>());
    return buttons;
  }
  // These are the names of the entry nodes themselves, not the character names shown inside them.
  std::vector<std::string> EntryNames() const {
    std::vector<std::string> names;
    for (const auto& child : entries->Children())
      if (!child->IsDestroyRequested()) names.push_back(child->Name());
    return names;
  }
};

// With playOnAwake off, the source stays silent until something plays it, so a sound heard in a
// test was started by the code under test.
inline engine::Ref<engine::AudioSource> QuietSource(engine::SceneNode& parent, const char* name) {
  auto& source = parent.CreateChild(name).AddComponent<engine::AudioSource>();
  source.playOnAwake = false;
  return engine::Ref<engine::AudioSource>(source);
}

// The phone scene, every reference set as the designers set them. The profile's own screen is
// not there: its name is stored and its picture given.
inline Phone AddPhone(engine::Scene& scene, const GameRun& run, const Templates& templates,
                      const std::vector<std::shared_ptr<const MessageSO>>& messages) {
  Phone phone;
  phone.audio = test::AddAudioObject(scene, run);
  phone.options = test::AddOptions(scene);
  phone.gallery = scene.CreateNode("Gallery").AddComponent<GalleryManager>();

  engine::SceneNode& profileNode = scene.CreateNode("Profile");
  // Switched off before the component is added, so the profile manager never starts out on an
  // active node.
  profileNode.SetActive(false);
  auto& profile = profileNode.AddComponent<ProfileManager>();
  // The name as an earlier run stored it: the profile restores it, though its screen is hidden.
  if (auto* store = run.Engine().Service<engine::PreferenceStore>();
      store != nullptr && !store->HasKey(ProfileManager::PlayerNameKey))
    store->SetString(ProfileManager::PlayerNameKey, "Alex");
  auto& chosen = profileNode.CreateChild("Chosen").AddComponent<engine::Image>();
  chosen.picture = run.Picture("GalleryImages/Beach");
  profile.profilePicture = chosen;
  phone.profile = profile;

  // Assigns only the ChatScreen part of the phone, so the managers stored above are kept. It has
  // to come before the lines below, which use the list.
  static_cast<test::ChatScreen&>(phone) = test::AddChatScreen(scene);
  // Placed beside the list rather than in it, so Bubbles() does not count it.
  phone.skip = phone.list->Parent()->CreateChild("Skip").AddComponent<engine::Button>();

  Chat& chat = scene.CreateNode("Chat").AddComponent<Chat>();
  // Passes the addresses of four templates; the voice bubble, the profile and the skip button are
  // set separately below.
  test::WireChat(chat, phone,
                 {&templates.text, &templates.player, &templates.image, &templates.answer});
  chat.profileManager = phone.profile;
  chat.audioMessageTemplate = &templates.audio;
  chat.skipButton = phone.skip;
  phone.chat = chat;

  engine::SceneNode& inboxScreen = scene.CreateNode("InboxScreen");
  phone.entries = inboxScreen.CreateChild("List");
  // The two notices are siblings of the list, so EntryNames() sees only what is put into the list.
  phone.endOfContent = inboxScreen.CreateChild("EndOfContent");
  phone.allCompleted = inboxScreen.CreateChild("AllCompleted");
  Inbox& inbox = scene.CreateNode("Inbox").AddComponent<Inbox>();
  inbox.endOfContentObject = phone.endOfContent;
  inbox.completedAllMessagesObject = phone.allCompleted;
  inbox.messageTemplate = &templates.entry;
  inbox.inboxParent = phone.entries;
  inbox.messages = messages;
  phone.inbox = inbox;

  engine::SceneNode& callNode = scene.CreateNode("Call");
  PhoneCall& call = callNode.AddComponent<PhoneCall>();
  call.phoneRingClip = run.Clip("sfx/Click");
  call.endCallClip = run.Clip("voice/Short");
  // The sources hang under the call's node, not under its screen. Hiding only the screen therefore
  // leaves them active, and the call itself has to silence them.
  phone.ring = QuietSource(callNode, "Ring");
  phone.recording = QuietSource(callNode, "Recording");
  phone.endSound = QuietSource(callNode, "End");
  call.phoneRingSource = phone.ring;
  call.phoneCallSource = phone.recording;
  call.endCallSource = phone.endSound;
  engine::SceneNode& callScreen = callNode.CreateChild("Screen");
  // Hidden from the start, so a visible screen means that a call has opened it.
  callScreen.SetActive(false);
  phone.callScreen = callScreen;
  phone.callerName = callScreen.CreateChild("Caller").AddComponent<engine::Text>();
  phone.callerPicture = callScreen.CreateChild("CallerPicture").AddComponent<engine::Image>();
  phone.answer = callScreen.CreateChild("Answer").AddComponent<engine::Button>();
  phone.hangUp = callScreen.CreateChild("HangUp").AddComponent<engine::Button>();
  auto& waveform = callScreen.CreateChild("Waveform").AddComponent<engine::Image>();
  // A filled image draws only the share given by fillAmount, which the call uses to show how far
  // the recording has played.
  waveform.imageType = engine::ImageType::Filled;
  phone.waveform = waveform;
  call.waveformImage = phone.waveform;
  call.phoneCallScreen = phone.callScreen;
  call.answerCallButton = phone.answer;
  call.endCallButton = phone.hangUp;
  call.callerIDText = phone.callerName;
  call.callerIDImage = phone.callerPicture;
  phone.call = call;
  // No frame has been stepped yet: the caller does that, once the scene is complete.
  return phone;
}

}  // namespace game::messaging_test
