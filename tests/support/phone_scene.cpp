/*
 * Builds the phone scene out of nodes and components in code, so the chat, inbox and call logic
 * can run without scene files. The Templates constructor supplies one build function for each kind
 * of bubble, answer button and inbox entry. AddPhone makes the managers, then the chat, inbox and
 * call parts, and gives the same nodes both to the game components and to the returned Phone,
 * through which a test watches them. The chat and the inbox keep pointers into the Templates, so
 * these must outlive the scene. Transcript reads bubbles back by the child paths laid down here,
 * so the two must change together.
 */
#include "tests/support/phone_scene.h"

#include "engine/ui/canvas_group.h"
#include "game/media/audio_message.h"
#include "game/messaging/message_handler.h"

namespace game::messaging_test {

namespace {

void AddInfo(engine::SceneNode& message) {
  engine::SceneNode& info = message.CreateChild("Info");
  info.CreateChild("NameText").AddComponent<engine::Text>();
  info.CreateChild("ProfilePicture").AddComponent<engine::Image>();
}

// AddBubbleText returns the "Message" node, so the text and the info become siblings:
// "Message/MessageText" and "Message/Info/NameText".
void AddTextMessage(engine::SceneNode& root) {
  AddInfo(test::AddBubbleText(root));
}

engine::Ref<engine::AudioSource> QuietSource(engine::SceneNode& parent, const char* name) {
  auto& source = parent.CreateChild(name).AddComponent<engine::AudioSource>();
  // Keeps the source from starting by itself when the scene wakes.
  source.playOnAwake = false;
  return engine::Ref<engine::AudioSource>(source);
}

}  // namespace

// A template that lacks a part keeps the node name of the whole one, so swapping the two in a test
// changes only the missing part.
Templates::Templates()
    : text("TextMessage", AddTextMessage),
      player("PlayerMessage", AddTextMessage),
      image("ImageMessage", test::AddBubblePicture),
      imageWithoutWidget(
          "ImageMessage",
          [](engine::SceneNode& root) { root.CreateChild("Message").CreateChild("Image"); }),
      audio("AudioMessage",
            [](engine::SceneNode& root) {
              // The component sits on the bubble's root, which is where Transcript looks for it.
              root.AddComponent<AudioMessage>();
              AddInfo(root.CreateChild("Message"));
            }),
      audioWithoutPlayer("AudioMessage",
                         [](engine::SceneNode& root) { AddInfo(root.CreateChild("Message")); }),
      answer("ChoiceButton",
             [](engine::SceneNode& root) {
               root.AddComponent<engine::Button>();
               // The group starts out not interactable and stays so until other code sets the
               // flag.
               root.AddComponent<engine::CanvasGroup>().interactable = false;
               root.CreateChild("Label").AddComponent<engine::Text>().text = "Answer";
             }),
      entry("InboxEntry",
            [](engine::SceneNode& root) {
              auto& handler = root.AddComponent<MessageHandler>();
              // The button is on the entry's root, because MessagingTest::Tap asks the entry node
              // itself for it.
              handler.chatButton = root.AddComponent<engine::Button>();
              handler.characterNameText = root.CreateChild("Name").AddComponent<engine::Text>();
              handler.characterImage = root.CreateChild("Picture").AddComponent<engine::Image>();
            }),
      entryWithoutHandler(
          "InboxEntry",
          [](engine::SceneNode& root) { root.CreateChild("Name").AddComponent<engine::Text>(); }),
      entryWithoutButton("InboxEntry",
                         [](engine::SceneNode& root) { root.AddComponent<MessageHandler>(); }) {}

// Gives exactly one line for each bubble, so line numbers match positions in Bubbles(). The kinds
// are tried in order: picture, voice, then text.
std::vector<std::string> Phone::Transcript() const {
  std::vector<std::string> lines;
  for (const engine::SceneNode* bubble : Bubbles()) {
    const engine::SceneNode* text = bubble->Find("Message/MessageText");
    const engine::SceneNode* name = bubble->Find("Message/Info/NameText");
    // Only the node decides that this is a picture bubble. One made from imageWithoutWidget has
    // the node but no Image, and so gives "[picture none]".
    if (const engine::SceneNode* picture = bubble->Find("Message/Image")) {
      const auto* image = picture->GetComponent<engine::Image>();
      lines.push_back("[picture " +
                      (image && image->picture ? image->picture->name : std::string("none")) + "]");
    } else if (const auto* player = bubble->GetComponent<AudioMessage>()) {
      lines.push_back("[voice " +
                      (player->audioClip ? player->audioClip->name : std::string("none")) + "]");
    } else if (text != nullptr && name != nullptr) {
      // A name "Mia" and a text "Hello" give "Mia: Hello". Both nodes must carry a Text component.
      lines.push_back(name->GetComponent<engine::Text>()->text + ": " +
                      text->GetComponent<engine::Text>()->text);
    } else {
      // A bubble from audioWithoutPlayer ends here: it has neither the component nor a
      // "MessageText" node.
      lines.push_back("[?]");
    }
  }
  return lines;
}

Phone AddPhone(engine::Scene& scene, const GameRun& run, const Templates& templates,
               const std::vector<std::shared_ptr<const MessageSO>>& messages) {
  Phone phone;
  phone.audio = test::AddAudioObject(scene, run);
  phone.options = test::AddOptions(scene);
  phone.gallery = scene.CreateNode("Gallery").AddComponent<GalleryManager>();

  engine::SceneNode& profileNode = scene.CreateNode("Profile");
  // Hidden before the component is added, so the profile never sits on an active node during the
  // build.
  profileNode.SetActive(false);
  // The name below is written only when none is stored, so a name that a test set earlier
  // survives. A run without a preference store gets no name.
  auto& profile = profileNode.AddComponent<ProfileManager>();
  // The name as an earlier run stored it: the profile restores it, though its screen is hidden.
  if (auto* store = run.Engine().Service<engine::PreferenceStore>();
      store != nullptr && !store->HasKey(ProfileManager::PlayerNameKey))
    store->SetString(ProfileManager::PlayerNameKey, "Alex");
  auto& chosen = profileNode.CreateChild("Chosen").AddComponent<engine::Image>();
  chosen.picture = run.Picture("GalleryImages/Beach");
  profile.profilePicture = chosen;
  phone.profile = profile;

  // Assigns only the ChatScreen part of the phone; the managers set above keep their values.
  static_cast<test::ChatScreen&>(phone) = test::AddChatScreen(scene);
  // The list's parent is the "ChatScreen" node, so the skip button is a sibling of the list and is
  // not counted among the bubbles.
  phone.skip = phone.list->Parent()->CreateChild("Skip").AddComponent<engine::Button>();

  Chat& chat = scene.CreateNode("Chat").AddComponent<Chat>();
  test::WireChat(chat, phone,
                 {&templates.text, &templates.player, &templates.image, &templates.answer});
  // WireChat sets only the fields that both kinds of chat share, so these three are set by hand.
  chat.profileManager = phone.profile;
  chat.audioMessageTemplate = &templates.audio;
  chat.skipButton = phone.skip;
  phone.chat = chat;

  engine::SceneNode& inboxScreen = scene.CreateNode("InboxScreen");
  phone.entries = inboxScreen.CreateChild("List");
  phone.endOfContent = inboxScreen.CreateChild("EndOfContent");
  phone.allCompleted = inboxScreen.CreateChild("AllCompleted");
  Inbox& inbox = scene.CreateNode("Inbox").AddComponent<Inbox>();
  inbox.endOfContentObject = phone.endOfContent;
  inbox.completedAllMessagesObject = phone.allCompleted;
  // The default entry; MessagingTest::Start replaces it before the first frame when a test passes
  // its own.
  inbox.messageTemplate = &templates.entry;
  inbox.inboxParent = phone.entries;
  inbox.messages = messages;
  phone.inbox = inbox;

  engine::SceneNode& callNode = scene.CreateNode("Call");
  PhoneCall& call = callNode.AddComponent<PhoneCall>();
  call.phoneRingClip = run.Clip("sfx/Click");
  // On the test disk this clip lasts 0.25 s, so it ends within three frames of 0.1 s.
  call.endCallClip = run.Clip("voice/Short");
  phone.ring = QuietSource(callNode, "Ring");
  phone.recording = QuietSource(callNode, "Recording");
  phone.endSound = QuietSource(callNode, "End");
  call.phoneRingSource = phone.ring;
  call.phoneCallSource = phone.recording;
  call.endCallSource = phone.endSound;
  engine::SceneNode& callScreen = callNode.CreateChild("Screen");
  // Only the screen is hidden. The call component and its three sources are outside it, on nodes
  // that stay active.
  callScreen.SetActive(false);
  phone.callScreen = callScreen;
  phone.callerName = callScreen.CreateChild("Caller").AddComponent<engine::Text>();
  phone.callerPicture = callScreen.CreateChild("CallerPicture").AddComponent<engine::Image>();
  phone.answer = callScreen.CreateChild("Answer").AddComponent<engine::Button>();
  phone.hangUp = callScreen.CreateChild("HangUp").AddComponent<engine::Button>();
  auto& waveform = callScreen.CreateChild("Waveform").AddComponent<engine::Image>();
  waveform.imageType = engine::ImageType::Filled;
  phone.waveform = waveform;
  call.waveformImage = phone.waveform;
  call.phoneCallScreen = phone.callScreen;
  call.answerCallButton = phone.answer;
  call.endCallButton = phone.hangUp;
  call.callerIDText = phone.callerName;
  call.callerIDImage = phone.callerPicture;
  phone.call = call;
  return phone;
}

}  // namespace game::messaging_test
