// The chat's bubble, answer and entry templates of the game's assets, and its screen placed in
// a scene as the phone places it: the child paths the code fills, and the list that keeps to
// its newest bubble until the player scrolls back.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_components.h"
#include "engine/data/component_registry.h"
#include "engine/data/scene_loader.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/transition_components.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_system.h"
#include "game/flow/flow_components.h"
#include "game/media/audio_message.h"
#include "game/media/media_components.h"
#include "game/messaging/message_handler.h"
#include "game/messaging/messaging_components.h"
#include "game/services/services_components.h"
#include "tests/support/messaging_test.h"

namespace game::messaging_test {
namespace {

using ::testing::IsEmpty;

// The chat screen, and the navigation handlers its controls and the inbox entries call.
constexpr const char* kScene = R"(
nodes:
  - name: Options
    components: [{type: GameManager, devMode: true}]
  - name: Chat
    components:
      - type: Chat
        nameText: {node: Phone/Screens/Chat/Header/Name}
        profilePicture: {node: Phone/Screens/Chat/Header/Picture}
        continueObject: {node: Phone/Screens/Chat/Composer/Continue}
        typingTemplate: {node: Phone/Screens/Chat/List/Viewport/Content/Typing}
        messageTemplate: {template: Chat/TextMessage}
        playerMessageTemplate: {template: Chat/PlayerMessage}
        imageMessageTemplate: {template: Chat/ImageMessage}
        audioMessageTemplate: {template: Chat/AudioMessage}
        messageParent: {node: Phone/Screens/Chat/List/Viewport/Content}
        messageParentRect: {node: Phone/Screens/Chat/List/Viewport/Content}
        choiceButtonTemplate: {template: Chat/ChoiceButton}
        choiceContainer: {node: Phone/Screens/Chat/Composer/Choices}
        skipButton: {node: Phone/Screens/Chat/Header/Skip}
  - name: Phone
    rect: {anchor: stretch}
    components: [{type: Canvas}]
    children:
      - name: Screens
        rect: {anchor: stretch}
        children:
          - name: Settings
            children:
              - name: AudioManager
                components: [{type: AudioManager}]
          - template: ChatPanel
            name: Chat
  - name: Navigation
    components: [{type: SwitchState}]
)";

// Runs on the bundled assets instead of small templates built by a test, so a renamed node or a
// missing widget in the assets shows up here.
class MessagingTemplatesTest : public ::testing::Test {
 protected:
  // An assertion that fails in here leaves Load() but not the test that called it.
  void Load() {
    ASSERT_NE(run_.AddSceneText(kScene, "PlayScene"), nullptr);
    Frame();
    log_.capture.Clear();  // the bare managers' complaints about what this scene leaves out
  }
  void Frame() { run_.Frame(1.0 / 60.0); }
  // The result of Find is dereferenced unchecked, so the path has to exist in the loaded scene.
  engine::SceneNode& Node(const char* path) { return *run_.Find(path); }
  // A conversation of `count` lines played a line a frame.
  void Play(int count) {
    // The pace of a line a frame comes from devMode: true on the GameManager in kScene, so Play()
    // needs Load() to have run first.
    std::vector<Message> lines;
    for (int i = 0; i < count; ++i)
      lines.push_back(Line("Line " + std::to_string(i) + " of the night shift."));
    const auto conversation = story_.Conversation("Long", mia_, lines);
    Chat& chat = *Chat::Instance(engine_);
    chat.currentMessageSO = conversation;
    // This shared pointer points at the dialogue but shares ownership of the conversation, so the
    // dialogue stays valid for as long as the chat holds it.
    chat.currentDialogue =
        std::shared_ptr<const DialogueSO>(conversation, conversation->dialogueSO);
    // Comes last, because it starts the dialogue from the fields set just above. The lines
    // themselves appear in the frames that the caller runs afterwards.
    chat.ResetDialogue();
  }
  float Bottom(const engine::SceneNode& node) const { return node.Rect().rect.Bottom(); }

  test::QuietLog log_;
  test::Disk disk_;
  // The members are built in the order they are declared: the run needs the disk, the engine and
  // UI references need the run, and mia_ needs both the story and the run's pictures.
  test::GameRun run_{disk_, test::RunOptions().WithBundledAssets()};
  engine::Engine& engine_ = run_.Engine();
  engine::UiSystem& ui_ = run_.Ui();
  Story story_;
  const CharacterSO* mia_ = story_.Character("Mia", run_.Picture("Profiles/Mia"));
};

TEST_F(MessagingTemplatesTest, EachTemplateHasTheWidgetsTheCodeFillsAtItsPaths) {
  enum class Widget { Text, Image, Button, AudioMessage, MessageHandler };
  struct Case {
    const char* key;
    // Relative to the template's root node; "." stands for the root itself.
    const char* path;
    Widget widget;
  };
  // A node that needs two widgets has two rows, as the picture of Chat/ImageMessage does: it must
  // be an Image to show and a Button to be tapped.
  const Case cases[] = {
      {"Chat/TextMessage", "Message/MessageText", Widget::Text},
      {"Chat/TextMessage", "Message/Info/NameText", Widget::Text},
      {"Chat/TextMessage", "Message/Info/ProfilePicture", Widget::Image},
      {"Chat/PlayerMessage", "Message/MessageText", Widget::Text},
      {"Chat/PlayerMessage", "Message/Info/NameText", Widget::Text},
      {"Chat/PlayerMessage", "Message/Info/ProfilePicture", Widget::Image},
      {"Chat/ImageMessage", "Message/Image", Widget::Image},
      {"Chat/ImageMessage", "Message/Image", Widget::Button},
      {"Chat/AudioMessage", ".", Widget::AudioMessage},
      {"Chat/AudioMessage", "Message/Info/NameText", Widget::Text},
      {"Chat/AudioMessage", "Message/Info/ProfilePicture", Widget::Image},
      {"Chat/ChoiceButton", ".", Widget::Button},
      {"InboxEntry", ".", Widget::MessageHandler},
      {"InboxEntry", ".", Widget::Button},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.path);
    engine::DataErrors errors;
    const engine::TemplateFile* file = run_.Loader().Templates().Find(c.key, errors);
    ASSERT_NE(file, nullptr) << engine::JoinErrors(errors);
    // Built on its own, without a scene, so this test does not call Load(). The copy owns its
    // nodes, and the pointer found below is good for this round only.
    const std::unique_ptr<engine::SceneNode> copy = file->Build();
    // Comparing through string_view compares the characters; == on two const char* would compare
    // addresses.
    const engine::SceneNode* node =
        std::string_view(c.path) == "." ? copy.get() : copy->Find(c.path);
    ASSERT_NE(node, nullptr);
    // There is no default case, so a compiler can warn when a widget is added to the enum without
    // a check here.
    switch (c.widget) {
      case Widget::Text:
        EXPECT_NE(node->GetComponent<engine::Text>(), nullptr);
        break;
      case Widget::Image:
        EXPECT_NE(node->GetComponent<engine::Image>(), nullptr);
        break;
      case Widget::Button:
        EXPECT_NE(node->GetComponent<engine::Button>(), nullptr);
        break;
      case Widget::AudioMessage:
        EXPECT_NE(node->GetComponent<AudioMessage>(), nullptr);
        break;
      case Widget::MessageHandler:
        EXPECT_NE(node->GetComponent<MessageHandler>(), nullptr);
        break;
    }
  }
}

TEST_F(MessagingTemplatesTest, TheListKeepsToItsNewestBubbleUntilThePlayerScrollsBack) {
  Load();
  const engine::SceneNode& content = Node("Phone/Screens/Chat/List/Viewport/Content");
  const engine::SceneNode& viewport = Node("Phone/Screens/Chat/List/Viewport");
  auto& scroll = *Node("Phone/Screens/Chat/List").GetComponent<engine::ScrollRect>();
  // Looks up the last child at each call, because every new bubble takes that place. A reference
  // taken once would stay with an old bubble.
  const auto newest = [&]() -> const engine::SceneNode& {
    return content.Child(content.ChildCount() - 1);  // the typing indicator is hidden
  };
  // Forty lines outlast the 30 + 1 + 5 = 36 frames run before the return to the bottom, so bubbles
  // still arrive while the player reads back and for a few frames after.
  Play(40);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_GT(scroll.MaxScrollOffset(), 0.0f) << "thirty lines are more than a screen";
  // The newest bubble must end 16 units short of the viewport's bottom edge, give or take 1, which
  // shows that the view followed the growing list.
  EXPECT_NEAR(Bottom(newest()), Bottom(viewport) - 16.0f, 1.0f) << "the newest shows";

  scroll.ScrollBy(-300.0f);  // the player reads back
  Frame();
  // Read after a frame has passed, so that a view pulled straight back to the end would already
  // show in the check below.
  const float readingAt = scroll.ScrollOffset();
  EXPECT_LT(readingAt, scroll.MaxScrollOffset());
  for (int i = 0; i < 5; ++i) Frame();
  // The offset counts from the top of the list: bubbles added at the end raise the maximum but
  // must leave this value alone.
  EXPECT_FLOAT_EQ(scroll.ScrollOffset(), readingAt) << "new bubbles do not pull the view down";

  // Being at the end again is what makes the list follow once more; the frames after it bring the
  // last new bubbles to test that.
  scroll.ScrollToBottom();
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_NEAR(Bottom(newest()), Bottom(viewport) - 16.0f, 1.0f) << "and follow again at the end";
  // Load() cleared the log, so an error found here comes from playing and scrolling and not from
  // setting up the scene.
  EXPECT_THAT(log_.capture.Texts(engine::LogLevel::Error), IsEmpty());
}

}  // namespace
}  // namespace game::messaging_test
